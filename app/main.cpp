#include "root/brisklane_app.h"
#include "root/window_placement.h"
#include "services/startup.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "state/service_choice.h"

#include <QApplication>
#include <QIcon>
#include <QProcessEnvironment>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Brisklane"));
    QApplication::setApplicationName(QStringLiteral("Brisklane"));
    QApplication::setDesktopFileName(QStringLiteral(BRISKLANE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon/icon.png")));

    auto preferences = std::make_shared<brisklane::SettingsPreferencesStore>();
    const QString service = brisklane::chosenServiceUrl(
        QApplication::arguments(), QProcessEnvironment::systemEnvironment(), *preferences);
    auto state = std::make_unique<brisklane::AppState>(
        preferences, std::make_shared<brisklane::KeychainCredentialStore>(), service);
    const brisklane::LocalServerOptions options = brisklane::defaultLocalServerOptions();
    // The queue of sales waiting for the service and what the till loaded last live beside the
    // own service's database.
    state->useDataFolder(options.appDataDir);
    brisklane::BrisklaneApp window(std::move(state), [options](brisklane::AppState& s) {
        return brisklane::startup(s, options);
    });
    brisklane::showWithinScreen(window);
    return QApplication::exec();
}

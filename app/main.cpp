/*
 * Sets up the Qt application, hands the state with its two stores to the main window, and runs the
 * event loop until it ends.
 */
#include "root/brisklane_app.h"
#include "services/startup.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"

#include <QApplication>
#include <QIcon>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // QSettings takes these names as its defaults, so they are set before the stores are made.
    QApplication::setOrganizationName(QStringLiteral("Brisklane"));
    QApplication::setApplicationName(QStringLiteral("Brisklane"));
    QApplication::setDesktopFileName(QStringLiteral(BRISKLANE_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/assets/icon/icon.png")));

    auto state = std::make_unique<brisklane::AppState>(
        std::make_shared<brisklane::SettingsPreferencesStore>(),
        std::make_shared<brisklane::KeychainCredentialStore>());
    // Declared after the application object, so the window is destroyed before it, as widgets
    // require.
    brisklane::BrisklaneApp window(std::move(state), [](brisklane::AppState& s) {
        return brisklane::startup(s, brisklane::defaultLocalServerOptions());
    });
    window.resize(1280, 800);
    window.show();
    return QApplication::exec();
}

// Draws every screen of the till, as the shop's owner sees it, into PNG files: the real window
// on the real service with a few records, at the size of the screen it runs on (under xvfb-run,
// say `-s "-screen 0 1366x768x24"`), in light and dark.
//   screen_shots OUTPUT_FOLDER [RETAIL|HOTEL|...]
#include "api/api_client.h"
#include "core_await.h"
#include "root/brisklane_app.h"
#include "root/window_placement.h"
#include "screens/shell/app_shell.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/test_server.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <nlohmann/json.hpp>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

// Fills the shop through the state's own client, so the state must already be signed in. The order
// matters: products need the category's id, sales need the products' ids, and the return needs the
// first sale's receipt. A call that throws ends the seeding, as awaitTask passes the exception on.
void seed(AppState& state) {
    ApiClient& api = *state.api();
    const Json category = awaitTask(api.createCategory(QStringLiteral("Drinks")));
    const std::string categoryId = category.value("category", Json::object()).value("id", "");
    const std::vector<std::pair<std::string, double>> products{
        {"Peak Milk 400g", 2450},     {"Coca-Cola 50cl", 300},   {"Golden Penny Spaghetti", 1200},
        {"Indomie Chicken 70g", 250}, {"Dettol Soap 110g", 900}, {"Malta Guinness", 450}};
    // Seven digits that count up, followed by six fixed ones, give each product a 13-digit barcode
    // of its own: 5901234123457, then 5901235123457.
    int barcode = 5901234;
    std::vector<std::string> ids;
    for (const auto& [name, price] : products)
        ids.push_back(
            awaitTask(api.createProduct({{"name", name},
                                         {"barcode", std::to_string(barcode++) + "123457"},
                                         {"categoryId", categoryId},
                                         {"costPrice", price * 0.7},
                                         {"sellingPrice", price},
                                         {"stockQty", 24},
                                         {"lowStockThreshold", 5}}))
                .at("product")
                .value("id", ""));
    awaitTask(api.createVendor({{"name", "Lagos Wholesale Ltd"}, {"contactName", "Tunde Bello"}}));
    awaitTask(api.createDiscount({{"name", "Big basket"},
                                  {"discountType", "PERCENT"},
                                  {"discountValue", 5},
                                  {"minAmount", 10000},
                                  {"active", true}}));
    awaitTask(api.createStaff({{"name", "Chioma Eze"},
                               {"email", "chioma@example.com"},
                               {"password", "secret-pass"},
                               {"role", "FRONT_DESK"}}));
    // A shift open on this till, two sales and a partial return, for the sell and reports screens.
    awaitTask(api.openShift({{"openingFloat", 5000}}));
    // Two at 2450 and three at 300 come to 5800. That is under the 10000 where the "Big basket"
    // rule starts, so the sale is sent without a discount, and the 10000 tendered covers it.
    const Json lines = Json::array(
        {{{"productId", ids[0]}, {"quantity", 2}}, {{"productId", ids[1]}, {"quantity", 3}}});
    const Json sale = awaitTask(api.createSale({{"items", lines},
                                                {"discountAmount", 0},
                                                {"consumptionCharge", 0},
                                                {"paymentMethod", "CASH"},
                                                {"amountTendered", 10000}},
                                               QStringLiteral("shots-1")));
    awaitTask(api.createSale({{"items", Json::array({{{"productId", ids[2]}, {"quantity", 1}}})},
                              {"discountAmount", 0},
                              {"consumptionCharge", 0},
                              {"paymentMethod", "CARD"}},
                             QStringLiteral("shots-2")));
    // One of the three items sold at 300 comes back, so the first sale is returned only in part.
    awaitTask(api.createReturn(
        QString::fromStdString(sale.at("receipt").value("id", "")),
        {{"items", Json::array({{{"productId", ids[1]}, {"quantity", 1}, {"restock", true}}})},
         {"reason", "CHANGED_MIND"},
         {"note", nullptr},
         {"refundMethod", "CASH"}},
        QStringLiteral("shots-3")));
}

// Keeps the event loop running while it waits, so that replies, timers and painting go on; a plain
// sleep would freeze the window being drawn.
void settle(int ms) {
    QTest::qWait(ms);
}

} // namespace

// Gives 0 when it reaches the end, 1 when a window is not exposed or the shell is not found, and 2
// when the output folder is missing from the arguments.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        qCritical("usage: screen_shots OUTPUT_FOLDER [PROFILE]");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString profile = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("HOTEL");
    // Saving an image does not create its folder, so it has to exist first.
    QDir().mkpath(out.path());

    const QSize size = QGuiApplication::primaryScreen()->size();
    // On a 1366 by 768 screen the suffix is "-1366x768", and the first picture becomes
    // "setup-1366x768-light.png".
    const QString suffix = QStringLiteral("-%1x%2").arg(size.width()).arg(size.height());
    const auto save = [&](QWidget& window, const QString& name, const QString& theme) {
        window.grab().save(out.filePath(name + suffix + "-" + theme + ".png"));
    };

    TestServer server;
    const QString url = QString::fromStdString(server.baseUrl());
    // Both stores are shared by the two states made below, so they outlive the first window and
    // its state.
    const auto preferences = std::make_shared<MemoryPreferencesStore>();
    const auto credentials = std::make_shared<MemoryCredentialStore>();
    {
        // This window has to be drawn before completeSetup runs below, while the service has no
        // shop yet. The block destroys it before the second one is made.
        BrisklaneApp setup(std::make_unique<AppState>(preferences, credentials, url),
                           [](AppState& s) { return s.bootstrap(); });
        showWithinScreen(setup);
        if (!QTest::qWaitForWindowExposed(&setup))
            return 1;
        settle(1500);
        save(setup, QStringLiteral("setup"), QStringLiteral("light"));
    }
    // Setup and seeding are done without a window, so the one made afterwards starts on a shop
    // that already has its records.
    auto state = std::make_unique<AppState>(preferences, credentials, url);
    awaitTask(state->bootstrap());
    awaitTask(state->completeSetup(QStringLiteral("Corner Shop"), profile,
                                   QStringLiteral("Ada Obi"), QStringLiteral("ada@example.com"),
                                   QStringLiteral("secret-pass")));
    seed(*state);

    // The window takes the state over, so from here on it is reached through window.state().
    BrisklaneApp window(std::move(state), [](AppState& s) { return s.bootstrap(); });
    showWithinScreen(window);
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    settle(1500);
    // Looked up only after the wait, since the window's start runs in the event loop and needs
    // time to get to the shell.
    auto* shell = window.findChild<AppShell*>();
    if (!shell) {
        qCritical("the till did not reach its shell");
        return 1;
    }
    for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
        window.state().setThemeOverride(theme);
        // The position in this list is also what select() is given, so picture names and screens
        // match only while both follow the same order.
        const QStringList labels = shell->visibleLabels();
        for (int i = 0; i < labels.size(); ++i) {
            shell->select(i);
            settle(900);
            QString name = labels[i].toLower();
            // Each run of other characters becomes one dash, so "Stock & Prices" would give
            // "stock-prices". Lowercasing comes first because the expression would replace
            // capitals too.
            name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
            save(window, name, theme);
        }
    }
    // Signing out comes last, as the shell's screens are drawn signed in. The loop ended on the
    // dark theme, hence the name this picture is saved under.
    awaitTask(window.state().logout());
    settle(900);
    save(window, QStringLiteral("login"), QStringLiteral("dark"));
    return 0;
}

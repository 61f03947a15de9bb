// A till's core, without its window, for the several-tills test: it joins the shop's service at
// an address, taking the certificate only when its fingerprint is the one the service printed,
// then does one job there and prints what it did. Preferences live in XDG_CONFIG_HOME, so each
// till keeps its own pin; the sign-in is kept in memory only.
//
//   till_core_client URL FINGERPRINT prepare OWNER_EMAIL PASSWORD CASHIERS STOCK
//   till_core_client URL FINGERPRINT sell EMAIL PASSWORD SALES
//   till_core_client URL FINGERPRINT check

#include "api/api_client.h"
#include "api/service_trust.h"
#include "models/product_catalogue.h"
#include "models/sale_cart.h"
#include "models/staff_form.h"
#include "services/catalogue_loader.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "state/service_join.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <qcoro/qcorotask.h>

using namespace brisklane;

namespace {

QStringList g_args;

QCoro::Task<> joinOrFail(AppState& state, QString url, QString fingerprint) {
    if (state.serviceUrl() == url && (co_await state.waitForService()))
        co_return;
    // Named, not a temporary in the awaited call: GCC 12 destroys such temporaries twice.
    JoinQuestions questions{
        .certificate = [fingerprint](QSslCertificate shown) -> QCoro::Task<bool> {
            co_return certificateFingerprint(shown) == fingerprint;
        },
        .settingUp = [](QString) -> QCoro::Task<bool> { co_return true; }};
    const JoinResult joined = co_await joinService(state, url, std::move(questions));
    if (!joined.joined)
        throw std::runtime_error(("could not join: " + joined.problem).toStdString());
    if (!co_await state.waitForService())
        throw std::runtime_error("the service does not answer after joining");
}

QCoro::Task<> prepare(AppState& state, QString owner, QString password, int cashiers, int stock) {
    co_await state.bootstrap();
    co_await state.completeSetup(QStringLiteral("Lagos Corner"), QStringLiteral("RETAIL"),
                                 QStringLiteral("Ada Obi"), owner, password);
    ApiClient& api = *state.api();
    const Json milk{{"name", "Peak Milk 400g"}, {"barcode", "6151100000017"},
                    {"sellingPrice", 1500},     {"costPrice", 1100},
                    {"stockQty", stock},        {"lowStockThreshold", 2},
                    {"unlimitedStock", false}};
    co_await api.createProduct(milk);
    for (int i = 1; i <= cashiers; ++i) {
        StaffForm form;
        form.name = QStringLiteral("Cashier %1").arg(i);
        form.email = QStringLiteral("cashier%1@shop.test").arg(i);
        form.password = password;
        form.role = QStringLiteral("FRONT_DESK");
        co_await api.createStaff(form.createBody());
    }
    std::printf("prepared\n");
}

// Each sale is sent twice with its key, as a till does that lost the first answer: the service
// records it once.
QCoro::Task<> sell(AppState& state, QString email, QString password, int sales) {
    co_await state.bootstrap();
    co_await state.login(email, password);
    ApiClient& api = *state.api();
    const SharedCatalogue catalogue = co_await fetchProductCatalogue(api);
    const Product& milk = catalogue->products().front();
    for (int i = 0; i < sales; ++i) {
        SaleCart cart;
        cart.add(milk);
        cart.tenderedInput = QStringLiteral("2000");
        const QString key = cart.chargeKey();
        const Json first = co_await api.createSale(cart.saleBody(), key);
        const Json again = co_await api.createSale(cart.saleBody(), key);
        const std::string id = first["receipt"]["id"].get<std::string>();
        if (again["receipt"]["id"] != id)
            throw std::runtime_error("a retried sale was recorded again");
        std::printf("sale %s\n", id.c_str());
    }
}

QCoro::Task<int> run() {
    const QString url = g_args.value(1);
    const QString fingerprint = g_args.value(2);
    const QString job = g_args.value(3);
    // A till that joined before starts on the service it chose then.
    const auto preferences = std::make_shared<SettingsPreferencesStore>();
    AppState state(preferences, std::make_shared<MemoryCredentialStore>(),
                   preferences->value(QStringLiteral("brisklane_service_url")).value_or(url));
    try {
        if (job == "check") {
            const bool answers = co_await state.waitForService();
            std::printf("%s\n", answers ? "answers"
                                        : qPrintable(state.serviceProblem().value_or(QString())));
            co_return answers ? 0 : 3;
        }
        co_await joinOrFail(state, url, fingerprint);
        if (job == "prepare")
            co_await prepare(state, g_args.value(4), g_args.value(5), g_args.value(6).toInt(),
                             g_args.value(7).toInt());
        else if (job == "sell")
            co_await sell(state, g_args.value(4), g_args.value(5), g_args.value(6).toInt());
        co_return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "till: %s\n", error.what());
        co_return 1;
    }
}

QCoro::Task<> runAndQuit() {
    const int code = co_await run();
    std::fflush(stdout);
    QCoreApplication::exit(code);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brisklane"));
    QCoreApplication::setApplicationName(QStringLiteral("Brisklane"));
    g_args = QCoreApplication::arguments();
    QTimer::singleShot(0, [] { runAndQuit(); });
    return QCoreApplication::exec();
}

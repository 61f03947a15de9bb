// A till's core, without its window, for the network tests: it joins the shop's service at an
// address, taking the certificate only when its fingerprint is the one the service printed, then
// does one job there and prints what it did. Preferences live in XDG_CONFIG_HOME, so each till
// keeps its own pin; its queue of sales and what it loaded last live in its application-data
// folder under XDG_DATA_HOME, as a till's do; the sign-in is kept in memory only.
//
//   till_core_client URL FINGERPRINT prepare OWNER_EMAIL PASSWORD CASHIERS STOCK
//   till_core_client URL FINGERPRINT sell EMAIL PASSWORD SALES
//   till_core_client URL FINGERPRINT sell-through EMAIL PASSWORD QUEUED
//   till_core_client URL FINGERPRINT send EMAIL PASSWORD
//   till_core_client URL FINGERPRINT check

#include "api/api_client.h"
#include "api/service_trust.h"
#include "models/product_catalogue.h"
#include "models/sale_cart.h"
#include "models/staff_form.h"
#include "services/catalogue_loader.h"
#include "services/checkout.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "state/service_join.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

using namespace brisklane;
using namespace std::chrono_literals;

namespace {

QStringList g_args;

/// Bounds on a run that goes wrong: a link never cut, a queue never sent.
constexpr int kMostSales = 5000;
constexpr int kMostSendingSeconds = 60;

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
        const Json first = co_await api.createSale(cart.saleBody(cart.amounts(0).total), key);
        const Json again = co_await api.createSale(cart.saleBody(cart.amounts(0).total), key);
        const std::string id = first["receipt"]["id"].get<std::string>();
        if (again["receipt"]["id"] != id)
            throw std::runtime_error("a retried sale was recorded again");
        std::printf("sale %s\n", id.c_str());
    }
}

// Sells as a cashier does, one sale after another, each charged once with its cart's key, until
// `queuedWanted` of them went into the queue: the link is cut meanwhile. Sale i holds 1 + i % 3
// of the product, so that the stock tells the quantities apart. Then it stays open, as a till at
// the counter does, its sender trying in the background, until it is killed.
QCoro::Task<> sellThrough(AppState& state, QString email, QString password, int queuedWanted) {
    co_await state.bootstrap();
    co_await state.login(email, password);
    const SharedCatalogue catalogue = co_await fetchKeptCatalogue(state);
    co_await fetchSellingRules(state);
    const Product& milk = catalogue->products().front();
    int queued = 0;
    for (int i = 0; queued < queuedWanted; ++i) {
        if (i == kMostSales)
            throw std::runtime_error("every sale was confirmed: the link was never cut");
        SaleCart cart;
        const int quantity = 1 + i % 3;
        for (int n = 0; n < quantity; ++n)
            cart.add(milk);
        cart.tenderedInput = QStringLiteral("5000");
        const QString key = cart.chargeKey();
        const ChargedSale sale = co_await chargeSale(state, cart, key);
        if (sale.queued) {
            ++queued;
            std::printf("sale queued %s %d\n", qPrintable(key), quantity);
        } else {
            std::printf("sale online %s %d %s\n", qPrintable(key), quantity,
                        sale.receipt.value("id", std::string()).c_str());
        }
        std::fflush(stdout);
    }
    std::printf("sold, %d waiting\n", state.salesWaiting());
    std::fflush(stdout);
    co_await QCoro::sleepFor(24h);
}

// Signs in as the cashier whose sales wait (a sign-in kept in memory died with the till that
// made them), which lets the sender send them, then waits until none is left waiting, printing
// the counts as they change.
QCoro::Task<> send(AppState& state, QString email, QString password) {
    co_await state.bootstrap();
    co_await state.login(email, password);
    QElapsedTimer sending;
    sending.start();
    int shown = -1;
    while (state.salesWaiting() > 0) {
        if (state.salesWaiting() != shown) {
            shown = state.salesWaiting();
            std::printf("%d waiting, %d needing attention\n", shown, state.salesNeedingAttention());
            std::fflush(stdout);
        }
        if (sending.elapsed() > kMostSendingSeconds * 1000)
            throw std::runtime_error(QStringLiteral("%1 sales still wait after %2 s")
                                         .arg(state.salesWaiting())
                                         .arg(kMostSendingSeconds)
                                         .toStdString());
        co_await QCoro::sleepFor(100ms);
    }
    std::printf("sent in %lld ms: %d waiting, %d needing attention\n",
                static_cast<long long>(sending.elapsed()), state.salesWaiting(),
                state.salesNeedingAttention());
}

QCoro::Task<int> run(AppState& state) {
    const QString url = g_args.value(1);
    const QString fingerprint = g_args.value(2);
    const QString job = g_args.value(3);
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
        else if (job == "sell-through")
            co_await sellThrough(state, g_args.value(4), g_args.value(5), g_args.value(6).toInt());
        else if (job == "send")
            co_await send(state, g_args.value(4), g_args.value(5));
        co_return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "till: %s\n", error.what());
        co_return 1;
    }
}

QCoro::Task<> runAndQuit(AppState& state) {
    const int code = co_await run(state);
    std::fflush(stdout);
    QCoreApplication::exit(code);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Brisklane"));
    QCoreApplication::setApplicationName(QStringLiteral("Brisklane"));
    g_args = QCoreApplication::arguments();
    // A till that joined before starts on the service it chose then.
    const auto preferences = std::make_shared<SettingsPreferencesStore>();
    // Never deleted, as a till's state lives for the whole program: deleting it stops the network
    // manager's thread just before the process ends, and the leak check at exit then finds the
    // OpenSSL state that the thread had not freed yet.
    static AppState* const state = new AppState(
        preferences, std::make_shared<MemoryCredentialStore>(),
        preferences->value(QStringLiteral("brisklane_service_url")).value_or(g_args.value(1)));
    state->useDataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    QTimer::singleShot(0, [] { runAndQuit(*state); });
    return QCoreApplication::exec();
}

// The sell screen with 50,000 products loaded from a scripted service: how long one keystroke in
// the search takes to re-filter and repaint the cards, and one scanned code to add its line.
// Both must stay well inside a 16 ms frame. And one load of the lists: the longest the window
// freezes meanwhile, and how long the cards take to show once the products answer is in.
#include "api/api_client.h"
#include "api/json.h"
#include "screens/sell/product_grid.h"
#include "screens/sell/sell_screen.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/fake_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace {

using namespace brisklane;

constexpr int productCount = 50000;
/// Half a 60 Hz frame: the window may never freeze for longer during a load.
constexpr double stallBudgetMs = 8;
/// From the products answer's arrival to its cards on screen.
constexpr double gridBudgetMs = 150;

QString barcodeOf(int i) {
    return QStringLiteral("615%1").arg(i, 10, 10, QLatin1Char('0'));
}

std::string productsAnswer() {
    Json products = Json::array();
    for (int i = 0; i < productCount; ++i) {
        products.push_back({{"id", "prod-" + std::to_string(i)},
                            {"barcode", barcodeOf(i).toStdString()},
                            {"name", "Product number " + std::to_string(i)},
                            {"categoryId", nullptr},
                            {"category", nullptr},
                            {"sellingPrice", 1250.5 + i % 700},
                            {"costPrice", 1000},
                            {"stockQty", i % 90},
                            {"lowStockThreshold", 5},
                            {"unlimitedStock", false},
                            {"prescriptionOnly", false},
                            {"imageUrl", nullptr}});
    }
    return Json{{"products", products}}.dump();
}

// Runs the event loop until the condition holds.
template <typename Condition> void spinUntil(Condition done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

template <typename T> void finish(QCoro::Task<T> task) {
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        co_await task;
        done = true;
    };
    auto running = runner();
    spinUntil([&] { return done; });
}

/// The screen, shown, with every product loaded.
struct LoadedScreen {
    LoadedScreen() {
        fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
        fake.on("POST", "/api/auth/login", 200,
                R"({"token":"t1","user":{"id":"u1","staffCode":"ST-1","name":"Ada","role":"ADMIN",
                    "email":"a@b.c","tenantId":"t"}})");
        fake.on("GET", "/api/settings", 200, R"({"settings":{"id":"s1","currencySymbol":"₦"}})");
        // Sent uncompressed (a type httplib does not compress): Qt 6.4 takes tens of seconds to
        // inflate a 20 MB answer, which would hide what these benchmarks measure.
        fake.on("GET", "/api/products", 200, productsAnswer(), "application/octet-stream");
        fake.on("GET", "/api/printers", 200, R"({"printers":[]})");
        fake.on("GET", "/api/held-sales", 200, R"({"heldSales":[]})");
        state = std::make_unique<AppState>(std::make_shared<MemoryPreferencesStore>(),
                                           std::make_shared<MemoryCredentialStore>(),
                                           QString::fromStdString(fake.baseUrl()));
        finish(state->bootstrap());
        finish(state->login("a@b.c", "pw"));
        screen = std::make_unique<SellScreen>(*state);
        screen->resize(1280, 800);
        screen->show();
        // The whole load, printers and held sales too: a request still waiting when the
        // screen goes would never finish.
        spinUntil([this] {
            return !screen->session().isLoading() &&
                   screen->session().catalogue().size() == productCount;
        });
        search = screen->findChild<QLineEdit*>("searchInput");
        grid = screen->findChild<ProductGrid*>("productGrid");
    }

    testing::FakeService fake;
    std::unique_ptr<AppState> state;
    std::unique_ptr<SellScreen> screen;
    QLineEdit* search = nullptr;
    ProductGrid* grid = nullptr;
};

// One keystroke: the query grows by a character, the cards are filtered and painted again.
void searchKeystroke(benchmark::State& state, LoadedScreen& s) {
    const QString typed = QStringLiteral("number 4999");
    int length = 0;
    for (auto _ : state) {
        length = length % typed.size() + 1;
        s.search->setText(typed.left(length));
        s.grid->viewport()->repaint();
    }
}

// One scan: thirteen characters and Enter through the application-wide scanner filter, matched
// in the loaded list and added to the cart.
void scanAddsLine(benchmark::State& state, LoadedScreen& s) {
    s.search->clearFocus();
    // A key goes first to the focus widget, or to the window when nothing has the focus.
    const auto receiver = [&s]() -> QWidget* {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus : s.screen->window();
    };
    int i = 0;
    for (auto _ : state) {
        const QString code = barcodeOf((i++ * 7919) % productCount);
        for (const QChar c : code) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + c.digitValue(), Qt::NoModifier, c);
            QCoreApplication::sendEvent(receiver(), &key);
        }
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        if (!QCoreApplication::sendEvent(receiver(), &enter))
            state.SkipWithError("the scan was not taken");
    }
    state.counters["cartLines"] = static_cast<double>(s.screen->session().cart().lines().size());
}

/// Ends the loop once the condition holds, checking at every turn of a 1 ms timer, and keeps the
/// longest time the loop went without turning: how long the window froze.
class StallWatch {
public:
    template <typename Condition> StallWatch(QEventLoop& loop, Condition done) {
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, &loop, [this, &loop, done] {
            turn();
            if (done())
                loop.quit();
        });
        m_clock.start();
        m_ticker.start(1);
    }

    qint64 now() const { return m_clock.nsecsElapsed(); }
    qint64 longestStallNs() {
        turn();
        return m_longest;
    }

private:
    void turn() {
        const qint64 at = now();
        m_longest = std::max(m_longest, at - m_lastTurn);
        m_lastTurn = at;
    }

    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_lastTurn = 0;
    qint64 m_longest = 0;
};

/// Stamps the end of the grid's first paint after a reset of its cards: a zero timer posted from
/// the paint event runs once that paint is done.
class FirstPaint : public QObject {
public:
    FirstPaint(ProductGrid& grid, const StallWatch& watch)
        : m_watch(watch) {
        QObject::connect(grid.productModel(), &QAbstractItemModel::modelReset, this,
                         [this] { m_reset = true; });
        grid.viewport()->installEventFilter(this);
    }

    std::optional<qint64> paintedAt() const { return m_paintedAt; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_reset && !m_posted) {
            m_posted = true;
            QTimer::singleShot(0, this, [this] { m_paintedAt = m_watch.now(); });
        }
        return false;
    }

private:
    const StallWatch& m_watch;
    bool m_reset = false;
    bool m_posted = false;
    std::optional<qint64> m_paintedAt;
};

// One load of the lists with the screen shown, as after every sale: the products answer read on
// a worker, the catalogue handed over, the grid reset and painted, then printers and held sales.
void loadLists(benchmark::State& state, LoadedScreen& s) {
    qint64 longestStallNs = 0;
    qint64 slowestGridNs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        std::optional<FirstPaint> painted;
        StallWatch watch(loop, [&] {
            return !s.screen->session().isLoading() && painted && painted->paintedAt();
        });
        std::optional<qint64> answeredAt;
        // The products come first, so the first answer of the load is theirs.
        const QMetaObject::Connection answered =
            QObject::connect(s.state->api(), &ApiClient::serviceAnswered, &loop, [&] {
                if (!answeredAt)
                    answeredAt = watch.now();
            });
        painted.emplace(*s.grid, watch);
        s.screen->session().load();
        QTimer::singleShot(std::chrono::seconds(30), &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(answered);
        if (!answeredAt || !painted->paintedAt() || s.screen->session().isLoading()) {
            state.SkipWithError("the load did not reach the grid");
            break;
        }
        const qint64 gridNs = *painted->paintedAt() - *answeredAt;
        slowestGridNs = std::max(slowestGridNs, gridNs);
        longestStallNs = std::max(longestStallNs, watch.longestStallNs());
        state.SetIterationTime(static_cast<double>(gridNs) / 1e9);
    }
    state.counters["longestStall_ms"] = static_cast<double>(longestStallNs) / 1e6;
    state.counters["stallBudget_ms"] = stallBudgetMs;
    state.counters["answerToGrid_ms"] = static_cast<double>(slowestGridNs) / 1e6;
    state.counters["gridBudget_ms"] = gridBudgetMs;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The screen is made by the first benchmark that runs and goes before the application does.
    std::unique_ptr<LoadedScreen> screen;
    const auto loaded = [&screen]() -> LoadedScreen& {
        if (!screen)
            screen = std::make_unique<LoadedScreen>();
        return *screen;
    };
    benchmark::RegisterBenchmark("searchKeystroke", [&](benchmark::State& state) {
        searchKeystroke(state, loaded());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("scanAddsLine", [&](benchmark::State& state) {
        scanAddsLine(state, loaded());
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("loadLists",
                                 [&](benchmark::State& state) { loadLists(state, loaded()); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

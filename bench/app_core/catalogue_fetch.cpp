#include "api/api_client.h"
#include "models/product.h"
#include "models/record_list.h"
#include "products_answer.h"
#include "services/catalogue_loader.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <httplib.h>
#include <optional>
#include <thread>

namespace {

/// Half a 60 Hz frame: the window may never freeze for longer while a catalogue loads.
constexpr double stallBudgetMs = 8;

/// Serves the 50,000-product answer on a free loopback port for as long as it lives. Sent
/// uncompressed (a type httplib does not compress): Qt 6.4 takes tens of seconds to inflate a
/// 20 MB answer, which would hide what these benchmarks measure.
class AnswerServer {
public:
    AnswerServer()
        : m_body(bench::productsAnswer()) {
        m_server.Get("/api/products", [this](const httplib::Request&, httplib::Response& reply) {
            reply.set_content(m_body, "application/octet-stream");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AnswerServer() {
        m_server.stop();
        m_thread.join();
    }
    AnswerServer(const AnswerServer&) = delete;
    AnswerServer& operator=(const AnswerServer&) = delete;

    QString baseUrl() const { return QString("http://127.0.0.1:%1").arg(m_port); }

private:
    std::string m_body;
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
};

template <typename> struct ValueOf;
template <typename T> struct ValueOf<QCoro::Task<T>> { using type = T; };

/// Keeps the task's value in `kept`, so that releasing it is not timed (dropCatalogue times it).
template <typename T>
QCoro::Task<> finish(QCoro::Task<T> task, std::optional<T>& kept, QEventLoop& loop, bool& done) {
    kept = co_await std::move(task);
    done = true;
    loop.quit();
}

/// Runs each iteration's task to its end in an event loop, timing it, while a 1 ms timer
/// finds the longest time the loop went without turning: how long the window would freeze.
template <typename Start> void runInEventLoop(benchmark::State& state, Start start) {
    qint64 longestStallNs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        bool done = false;
        QElapsedTimer clock;
        qint64 lastTurn = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestStallNs = std::max(longestStallNs, now - lastTurn);
            lastTurn = now;
        });
        clock.start();
        ticker.start(1);
        auto task = start();
        std::optional<typename ValueOf<decltype(task)>::type> kept;
        const QCoro::Task<> running = finish(std::move(task), kept, loop, done);
        if (!done)
            loop.exec();
        const qint64 elapsed = clock.nsecsElapsed();
        longestStallNs = std::max(longestStallNs, elapsed - lastTurn);
        state.SetIterationTime(static_cast<double>(elapsed) / 1e9);
    }
    state.counters["longestStall_ms"] = static_cast<double>(longestStallNs) / 1e6;
    state.counters["stallBudget_ms"] = stallBudgetMs;
}

AnswerServer& server() {
    static AnswerServer serving;
    return serving;
}

/// The transfer alone: the answer's bytes, unread.
void fetchText(benchmark::State& state) {
    brisklane::ApiClient api("token", "till-000001", server().baseUrl());
    runInEventLoop(state, [&] { return api.getText("/api/products"); });
}

/// The transfer, then the reading on a worker and the catalogue handed back.
void fetchCatalogueOffThread(benchmark::State& state) {
    brisklane::ApiClient api("token", "till-000001", server().baseUrl());
    runInEventLoop(state, [&] { return brisklane::fetchProductCatalogue(api); });
}

QCoro::Task<int> readOnUiThread(brisklane::ApiClient& api) {
    const brisklane::Json answer = co_await api.listProducts();
    co_return static_cast<int>(
        brisklane::recordsFrom<brisklane::Product>(answer, "products").size());
}

/// The way it was: the answer object and its records built on the UI thread.
void fetchAndReadOnUiThread(benchmark::State& state) {
    brisklane::ApiClient api("token", "till-000001", server().baseUrl());
    runInEventLoop(state, [&] { return readOnUiThread(api); });
}

} // namespace

BENCHMARK(fetchText)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(fetchCatalogueOffThread)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(fetchAndReadOnUiThread)->UseManualTime()->Unit(benchmark::kMillisecond);

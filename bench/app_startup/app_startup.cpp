// Starts the till again and again with BRISKLANE_TIMING=1 and reads the milliseconds it prints at
// the splash's first paint and at the first real screen's first paint. The service must answer on
// the till's port (4100); when nothing does, one is started on a temporary database for the run.
#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>
#include <utility>

namespace {

constexpr int servicePort = 4100;

// Blocks on a private event loop until the reply finishes, so the application object must already
// exist. A refused connection, an HTTP error status or 700 ms without data all end the wait and
// give false.
bool serviceAnswers() {
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/health").arg(servicePort)));
    request.setTransferTimeout(700);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return reply->error() == QNetworkReply::NoError;
}

/// The service for the whole run, started only when none answers already.
class ServiceForRun {
public:
    // When a service already answers, m_server stays unstarted, which is how the destructor knows
    // to leave that service alone.
    ServiceForRun() {
        if (serviceAnswers())
            return;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("PORT", QString::number(servicePort));
        env.insert("DATABASE_URL", "file:" + m_dir.filePath("brisklane.db"));
        env.insert("JWT_SECRET", "bench-secret-bench-secret-bench-secret-bench-secret-0123456789");
        // The migration runs to its end before serve starts, as both work on the same database.
        QProcess migrate;
        migrate.setProcessEnvironment(env);
        migrate.start(BRISKLANE_SERVER_BINARY, {"migrate", "deploy"});
        migrate.waitForFinished(30000);
        m_server.setProcessEnvironment(env);
        m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_server.start(BRISKLANE_SERVER_BINARY, {"serve"});
        // Polls up to 100 times with 50 ms pauses; a probe that times out adds its own 700 ms.
        for (int attempt = 0; attempt < 100 && !serviceAnswers(); ++attempt)
            QThread::msleep(50);
    }

    ~ServiceForRun() {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

private:
    // Declared before m_server so that it is destroyed after it: the database folder outlasts the
    // process using it.
    QTemporaryDir m_dir;
    QProcess m_server;
};

/// One start of the till on a fresh home folder; gives {splash ms, first screen ms} or none.
std::optional<std::pair<double, double>> startTillOnce() {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath("config"));
    env.insert("XDG_DATA_HOME", home.filePath("data"));
    env.insert("BRISKLANE_TIMING", "1");
    if (!env.contains("DISPLAY") && !env.contains("WAYLAND_DISPLAY"))
        env.insert("QT_QPA_PLATFORM", "offscreen");

    QProcess till;
    till.setProcessEnvironment(env);
    // waitForReadyRead watches only the current read channel, and the timing lines are read from
    // standard error.
    till.setReadChannel(QProcess::StandardError);
    till.start(BRISKLANE_TILL_BINARY, {});
    const QRegularExpression line(QStringLiteral("^(splash|first-screen): (\\d+) ms$"),
                                  QRegularExpression::MultilineOption);
    QString output;
    std::optional<double> splash;
    std::optional<double> firstScreen;
    // Ends at the first-screen line, when the till exits, or after 10 seconds without new output.
    while (!firstScreen && till.waitForReadyRead(10000)) {
        // Output is accumulated because a read may end inside a line: "first-screen: 41" does not
        // match yet, and once "2 ms" arrives it gives 412. Matching again from the start only
        // stores the same values again.
        output += QString::fromUtf8(till.readAllStandardError());
        for (auto it = line.globalMatch(output); it.hasNext();) {
            const auto match = it.next();
            (match.captured(1) == QLatin1String("splash") ? splash : firstScreen) =
                match.captured(2).toDouble();
        }
    }
    // The till is stopped as soon as its figures are in, before its home folder is removed.
    till.kill();
    till.waitForFinished(5000);
    if (!splash || !firstScreen)
        return std::nullopt;
    return std::pair(*splash, *firstScreen);
}

void tillStartup(benchmark::State& state) {
    // Made before the loop, so one service serves all the starts.
    ServiceForRun service;
    double splashTotal = 0;
    double screenTotal = 0;
    for (auto _ : state) {
        const auto times = startTillOnce();
        if (!times) {
            state.SkipWithError("the till printed no timing");
            break;
        }
        splashTotal += times->first;
        screenTotal += times->second;
        // Manual time is in seconds: 412 ms is passed as 0.412. The reported time is thus the
        // till's own first-screen figure, without the cost of killing it and clearing its folder.
        state.SetIterationTime(times->second / 1000.0);
    }
    const auto runs = static_cast<double>(state.iterations());
    // The guard keeps a run without iterations from dividing by zero.
    state.counters["splash_ms"] = runs > 0 ? splashTotal / runs : 0;
    state.counters["first_screen_ms"] = runs > 0 ? screenTotal / runs : 0;
}

BENCHMARK(tillStartup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

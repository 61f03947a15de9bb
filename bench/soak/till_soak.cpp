// The till left open on the sell screen for [minutes] (30 by default): the real AppShell and
// SellScreen, offscreen, signed in as a cashier against the real brisklane-server, whose
// database holds 50,000 products, with the shell's presence check every [presence-ms]
// (250 by default; 45 s in the shop). The till's own memory (RssAnon, beside VmRSS), sampled
// every 10 s, must grow by less than 5 MB after the warm-up, and the presence checks must keep
// getting their answers.
//   soak_till [minutes] [presence-ms]
// Exits 0 only when both hold.

#include "bench_business.h"
#include "bench_catalogue.h"
#include "bench_service.h"
#include "core_await.h"
#include "memory_curve.h"
#include "screens/sell/sell_screen.h"
#include "screens/shell/app_shell.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/temp_dir.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <httplib.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using brisklane::bench::MemoryCurve;

constexpr int kProducts = 50000;
// Checks may be late while the screen is busy, but nine in ten must come back answered.
constexpr double kAnsweredShare = 0.9;

// Runs the event loop until the condition holds; throws after `limit`.
template <typename Condition> void spinUntil(Condition done, std::chrono::milliseconds limit) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit.count())
            throw std::runtime_error("the till did not get there in time");
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

} // namespace

int main(int argc, char** argv) {
    using namespace brisklane;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto duration = bench::soakDuration(argc, argv, 30);
    const std::chrono::milliseconds presenceInterval(argc > 2 ? std::stoi(argv[2]) : 250);

    const testing::TempDir logs;
    bench::BenchService service(logs / "server.log");
    {
        httplib::Client client("127.0.0.1", service.port());
        bench::setUpAndSignIn(client);
    }
    bench::insertCatalogue(service.databaseUrl(), kProducts);
    bench::addCashiers(service.databaseUrl(), 1);

    AppState state(std::make_shared<MemoryPreferencesStore>(),
                   std::make_shared<MemoryCredentialStore>(),
                   QStringLiteral("http://127.0.0.1:%1").arg(service.port()));
    testing::awaitTask(state.bootstrap());
    testing::awaitTask(state.login(QString::fromStdString(bench::cashierEmail(0)),
                                   QString::fromLatin1(bench::ownerPassword)));
    AppShell shell(state, presenceInterval);
    shell.resize(1280, 800);
    shell.show();
    const auto* sell = qobject_cast<SellScreen*>(shell.currentScreen());
    if (!sell)
        throw std::runtime_error("the cashier's first screen is not the sell screen");
    spinUntil(
        [sell] {
            return sell->session().catalogue().size() == kProducts && !sell->session().isLoading();
        },
        120s);
    long answered = 0;
    QObject::connect(&shell, &AppShell::presenceChecked, &shell, [&answered] { ++answered; });
    std::printf("sell screen open with %zu products; presence every %lld ms for %lld s\n",
                sell->session().catalogue().size(),
                static_cast<long long>(presenceInterval.count()),
                static_cast<long long>(duration.count()));

    MemoryCurve curve("brisklane (till)", getpid(), duration);
    auto at = 0s;
    curve.sample(at);
    QTimer sampler;
    sampler.setInterval(MemoryCurve::period);
    QEventLoop soak;
    QObject::connect(&sampler, &QTimer::timeout, &soak, [&] {
        curve.sample(at += MemoryCurve::period);
        if (at >= duration)
            soak.quit();
    });
    sampler.start();
    soak.exec();

    const long expected = duration / presenceInterval;
    const bool stillSelling =
        shell.currentScreen() == sell && sell->session().catalogue().size() == kProducts;
    std::printf("%ld presence checks answered of about %ld; sell screen still open with every "
                "product: %s\n",
                answered, expected, stillSelling ? "yes" : "NO");
    const bool flat = curve.report();
    const bool answeredEnough = answered >= static_cast<long>(kAnsweredShare * expected);
    return flat && answeredEnough && stillSelling ? 0 : 1;
}

// Starts `brisklane-server serve` on a fresh database (SQLite, or PostgreSQL as the tests choose
// it), signs in, and measures:
// - authenticated GET /api/settings over N concurrent keep-alive connections, and beside it
//   /health in the same run: requests per second and latency percentiles;
// - the server's resident memory when idle, before and after the load.

#include "bench_business.h"
#include "keep_alive_load.h"
#include "resident_memory.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/test_database.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <string>
#include <thread>
#include <utility>

namespace {

using brisklane::testing::ServerProcess;
using Clock = std::chrono::steady_clock;

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int connections = argc > 2 ? std::atoi(argv[2]) : 8;

    // SQLite, or with BRISKLANE_TEST_ENGINE=postgresql a database in the cluster named by
    // BRISKLANE_TEST_POSTGRES_HOST.
    const brisklane::testing::TestDatabase database;
    const std::string dbEnv = "DATABASE_URL=" + database.url();
    const int port = brisklane::testing::freePort();

    ServerProcess({"migrate", "deploy"}, {dbEnv}, "/dev/null").wait();
    ServerProcess server(
        {"serve"}, {dbEnv, "JWT_SECRET=" + std::string(64, 'b'), "PORT=" + std::to_string(port)},
        "/dev/null");
    httplib::Client client("127.0.0.1", port);
    const auto started = Clock::now();
    brisklane::bench::waitUntilServing(client);
    const double startMs =
        std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long idleBefore = brisklane::bench::residentMemory(server.pid()).total;

    const std::string token = brisklane::bench::setUpAndSignIn(client);

    // /health (no sign-in, no database) in the same run is the HTTP layer's own rate: the floor
    // that the settings' figure is read against on a machine whose speed varies.
    const auto loadOf = [&](const std::string& path) {
        return brisklane::bench::keepAliveLoad(
            port, connections, std::chrono::seconds(seconds), [&](httplib::Client& conn, int) {
                const httplib::Headers headers{{"Authorization", "Bearer " + token},
                                               {"x-terminal-id", "till-100000"}};
                return [&conn, headers, path] {
                    const auto res = conn.Get(path, headers);
                    return res && res->status == 200;
                };
            });
    };
    const auto health = loadOf("/health");
    const auto settings = loadOf("/api/settings");
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long idleAfter = brisklane::bench::residentMemory(server.pid()).total;

    std::printf("start-up to first /health answer: %.1f ms\n", startMs);
    std::printf("GET, %d keep-alive connections, %d s each\n", connections, seconds);
    std::printf("%-14s %9s %8s %8s %8s %8s %8s\n", "path", "req/s", "p50 ms", "p90 ms", "p99 ms",
                "max ms", "failed");
    for (const auto& [path, f] :
         {std::pair{"/health", health}, std::pair{"/api/settings", settings}})
        std::printf("%-14s %9.0f %8.3f %8.3f %8.3f %8.3f %8ld\n", path, f.perSecond, f.p50, f.p90,
                    f.p99, f.max, f.failures);
    std::printf("/api/settings at %.0f %% of /health's rate\n",
                100 * settings.perSecond / health.perSecond);
    std::printf("idle RSS: %.1f MB after start-up, %.1f MB after the load\n", idleBefore / 1024.0,
                idleAfter / 1024.0);

    kill(server.pid(), SIGTERM);
    const bool clean = health.failures == 0 && settings.failures == 0;
    return clean && server.wait() == 0 ? 0 : 1;
}

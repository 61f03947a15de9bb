// Starts `brisklane-server serve` on a fresh database (SQLite, or PostgreSQL as the tests choose
// it), signs in, and measures:
// - authenticated GET /api/settings over N concurrent keep-alive connections: requests per
//   second and latency percentiles;
// - the server's resident memory when idle, before and after the load.

#include "bench_business.h"
#include "resident_memory.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/test_database.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace {

using brisklane::testing::ServerProcess;
using Clock = std::chrono::steady_clock;

// Takes the value at position p * size without interpolating: of 1,000 values, 0.5 gives element
// 500 and 0.99 element 990. The cap keeps p = 1 on the last element. The values must be in
// ascending order and not empty.
double percentile(const std::vector<double>& sorted, double p) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int connections = argc > 2 ? std::atoi(argv[2]) : 8;
    // Another path (e.g. /health, no sign-in or database) shows the HTTP layer's own share.
    const std::string path = argc > 3 ? argv[3] : "/api/settings";

    // SQLite, or with BRISKLANE_TEST_ENGINE=postgresql a database in the cluster named by
    // BRISKLANE_TEST_POSTGRES_HOST.
    const brisklane::testing::TestDatabase database;
    const std::string dbEnv = "DATABASE_URL=" + database.url();
    const int port = brisklane::testing::freePort();

    // Waits for the migration to finish, so the server below starts on a complete schema.
    ServerProcess({"migrate", "deploy"}, {dbEnv}, "/dev/null").wait();
    ServerProcess server(
        {"serve"}, {dbEnv, "JWT_SECRET=" + std::string(64, 'b'), "PORT=" + std::to_string(port)},
        "/dev/null");
    httplib::Client client("127.0.0.1", port);
    const auto started = Clock::now();
    brisklane::bench::waitUntilServing(client);
    const double startMs =
        std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    // Gives the server a second to come to rest, so the first memory figure is not taken in the
    // middle of its start-up work.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long idleBefore = brisklane::bench::residentMemory(server.pid()).total;

    const std::string token = brisklane::bench::setUpAndSignIn(client);

    // Both flags are shared by the workers: the first releases them together, the second ends
    // their loops.
    std::atomic<bool> go{false}, stop{false};
    std::atomic<long> failures{0};
    // One list per connection, all created before the threads start. Each worker appends only to
    // its own, so no lock is needed while measuring.
    std::vector<std::vector<double>> latencies(connections);
    std::vector<std::thread> workers;
    for (int c = 0; c < connections; ++c)
        workers.emplace_back([&, c] {
            // Each worker has its own client and thus its own connection; the index is captured by
            // value because the loop variable moves on.
            httplib::Client conn("127.0.0.1", port);
            conn.set_keep_alive(true);
            const httplib::Headers headers{{"Authorization", "Bearer " + token},
                                           {"x-terminal-id", "till-100000"}};
            // Waiting here keeps thread creation out of the measured time.
            while (!go)
                std::this_thread::yield();
            // The flag is looked at between requests, so one already under way when the time is up
            // is still finished and counted.
            while (!stop) {
                const auto t0 = Clock::now();
                const auto res = conn.Get(path, headers);
                const auto t1 = Clock::now();
                if (!res || res->status != 200)
                    ++failures;
                // Failed requests are recorded too, so the request count, the throughput and the
                // percentiles include them.
                latencies[c].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        });
    const auto loadStart = Clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (auto& w : workers)
        w.join();
    // Read after the joins, so the time also covers the last requests that ended after the stop
    // flag was set; dividing by the nominal seconds would overstate the throughput.
    const double elapsed = std::chrono::duration<double>(Clock::now() - loadStart).count();

    std::vector<double> all;
    // The workers have been joined, so their lists can be read without a lock.
    for (const auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    // The pause lets the server go idle again before the second memory figure, which is to be
    // compared with the first.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    const long idleAfter = brisklane::bench::residentMemory(server.pid()).total;

    std::printf("start-up to first /health answer: %.1f ms\n", startMs);
    std::printf("GET %s, %d keep-alive connections, %.1f s: %zu requests, %ld failed\n",
                path.c_str(), connections, elapsed, all.size(), failures.load());
    std::printf("  throughput %.0f req/s\n", all.size() / elapsed);
    std::printf("  latency ms: p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n", percentile(all, 0.5),
                percentile(all, 0.9), percentile(all, 0.99), all.back());
    std::printf("idle RSS: %.1f MB after start-up, %.1f MB after the load\n", idleBefore / 1024.0,
                idleAfter / 1024.0);

    // SIGTERM asks the server to end by itself; the run succeeds only if no request failed and the
    // server then exits with 0.
    kill(server.pid(), SIGTERM);
    return failures == 0 && server.wait() == 0 ? 0 : 1;
}

/*
 * Runs a closed-loop load: each worker thread sends its next request only once the last has
 * returned. Workers connect and prepare first, then spin on a shared flag so that all start
 * together. A second flag ends the run, and the latencies are merged and sorted for the
 * percentiles.
 */
#include "keep_alive_load.h"

#include <algorithm>
#include <atomic>
#include <httplib.h>
#include <thread>
#include <vector>

namespace brisklane::bench {

namespace {

using Clock = std::chrono::steady_clock;

double percentile(const std::vector<double>& sorted, double p) {
    // Takes the value at index p * size, rounded down and capped at the last: of 200 values, 0.99
    // gives index 198. The vector must be sorted and not empty, as size() - 1 would wrap round.
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
}

} // namespace

LoadFigures
keepAliveLoad(int port, int connections, std::chrono::seconds duration,
              const std::function<LoadStep(httplib::Client&, int connection)>& prepare) {
    std::atomic<bool> go{false}, stop{false};
    std::atomic<int> ready{0};
    std::atomic<long> failures{0};
    // Sized before the threads start, so each worker appends to its own vector without a lock.
    std::vector<std::vector<double>> latencies(connections);
    std::vector<std::thread> workers;
    for (int c = 0; c < connections; ++c)
        workers.emplace_back([&, c] {
            httplib::Client conn("127.0.0.1", port);
            conn.set_keep_alive(true);
            // A POST goes out as headers then body: without this, Nagle's algorithm and the
            // peer's delayed ACK add 40 ms to every request.
            conn.set_tcp_nodelay(true);
            conn.set_read_timeout(60);
            const LoadStep step = prepare(conn, c);
            ++ready;
            while (!go)
                std::this_thread::yield();
            while (!stop) {
                const auto t0 = Clock::now();
                const bool answered = step();
                const auto t1 = Clock::now();
                if (!answered)
                    ++failures;
                // A failed request is timed too, so it counts in the rate and percentiles as well
                // as in failures.
                latencies[c].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        });
    while (ready < connections)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto start = Clock::now();
    go = true;
    std::this_thread::sleep_for(duration);
    stop = true;
    for (auto& w : workers)
        w.join();
    // Taken after the joins, because requests still under way at the stop are counted too.
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> all;
    for (const auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    LoadFigures figures;
    figures.requests = all.size();
    figures.failures = failures;
    if (all.empty())
        return figures;
    figures.perSecond = static_cast<double>(all.size()) / elapsed;
    figures.p50 = percentile(all, 0.5);
    figures.p90 = percentile(all, 0.9);
    figures.p99 = percentile(all, 0.99);
    figures.max = all.back();
    return figures;
}

} // namespace brisklane::bench

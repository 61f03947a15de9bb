// Starts `brisklane-server serve` on a fresh database, puts N products (default 50,000) straight
// into it, with categories and vendors to join, and times authenticated GET /api/products:
// median and max of several runs, and the answer's size.
//   bench_server_list_products [products] [runs]

#include "bench_business.h"
#include "bench_catalogue.h"
#include "bench_service.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

int main(int argc, char** argv) {
    const int products = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 9;

    brisklane::bench::BenchService server;
    httplib::Client client("127.0.0.1", server.port());
    // The read timeout is 60 s because the whole product list comes back in one answer.
    client.set_read_timeout(60);

    const std::string token = brisklane::bench::setUpAndSignIn(client);

    const auto insertStart = Clock::now();
    // The products go straight into the database, so this time is reported on its own and is no
    // part of the request times.
    brisklane::bench::insertCatalogue(server.databaseUrl(), products);
    const double insertMs =
        std::chrono::duration<double, std::milli>(Clock::now() - insertStart).count();

    const httplib::Headers headers{{"Authorization", "Bearer " + token},
                                   {"x-terminal-id", "till-100000"}};
    std::vector<double> times;
    std::size_t bytes = 0;
    std::size_t listed = 0;
    bool failed = false;
    for (int run = 0; run < runs; ++run) {
        const auto t0 = Clock::now();
        const auto res = client.Get("/api/products", headers);
        // The time is taken before the answer is checked, so a failed run still has its entry and
        // the first entry is the first request.
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!res || res->status != 200) {
            failed = true;
            continue;
        }
        bytes = res->body.size();
        // Parsing happens after the clock was read and only for the first run, so it adds nothing
        // to a measured time. The size, by contrast, is that of the last good answer.
        if (run == 0)
            listed = nlohmann::json::parse(res->body).at("products").size();
    }
    // A copy is sorted because the report below still needs the first request's time from the
    // unsorted list.
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());

    std::printf("%d products inserted in %.0f ms\n", products, insertMs);
    std::printf("GET /api/products x%d: %zu products, %.1f MB answer\n", runs, listed,
                bytes / 1048576.0);
    // With 9 runs the median is element 4, the true middle; with 8 runs it is also element 4, the
    // upper of the two middle ones.
    std::printf("  first %.1f ms  median %.1f ms  min %.1f ms  max %.1f ms\n", times.front(),
                sorted[sorted.size() / 2], sorted.front(), sorted.back());

    // Success takes 200 answers throughout, as many products listed as were inserted, and a server
    // that stops properly, which is asked last.
    return !failed && listed == static_cast<std::size_t>(products) && server.stop() ? 0 : 1;
}

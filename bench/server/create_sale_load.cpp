// Starts `brisklane-server serve` on a fresh database with five products and measures
// POST /api/sales (five lines each) over N concurrent keep-alive connections, one cashier each:
// sales per second and latency percentiles, on SQLite and on PostgreSQL, with 8 and with 32
// tills. Beside each, the floor: a bare insert-and-commit loop on the same database.
// PostgreSQL is the cluster named by BRISKLANE_TEST_POSTGRES_HOST, or a private one started here
// (no fsync, as SQLite's synchronous NORMAL does not wait for the disk at each commit either).
// On PostgreSQL a second, short run with one till goes through a relay that counts the round
// trips between the service and the cluster, and prints them per sale; the relay's own delay stays
// out of the figures above it.
// With BRISKLANE_BENCH_POSTGRES_ADDRESS, the service reaches PostgreSQL there over TCP.
//   bench_server_create_sale [seconds] [tills...]

#include "bench_business.h"
#include "db/database.h"
#include "round_trip_proxy.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <soci/soci.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using brisklane::testing::ServerProcess;
using brisklane::testing::TestDatabase;
using Clock = std::chrono::steady_clock;

double percentile(const std::vector<double>& sorted, double p) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
}

// Five products with stock that never runs out, ids "bench-0" … "bench-4".
void addProducts(const std::string& url) {
    const auto sql = brisklane::server::db::openSession(url);
    for (int i = 0; i < 5; ++i) {
        const std::string id = "bench-" + std::to_string(i), name = "Product " + std::to_string(i);
        const double price = 100 + 25 * i;
        const int unlimited = i == 4 ? 1 : 0;
        *sql << "INSERT INTO products (id, tenant_id, name, cost_price, selling_price, "
                "stock_qty, unlimited_stock, created_at, updated_at) VALUES (:id, (SELECT id "
                "FROM tenants), :name, 1, :price, 1000000000, :unlimited, "
                "'2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')",
            soci::use(id, "id"), soci::use(name, "name"), soci::use(price, "price"),
            soci::use(unlimited, "unlimited");
    }
}

// Commits per second of one small row per transaction: what the engine allows one writer.
double floorCommitsPerSecond(const std::string& url, int seconds) {
    const auto sql = brisklane::server::db::openSession(url);
    *sql << "CREATE TABLE floor (id TEXT PRIMARY KEY, payload TEXT NOT NULL)";
    const std::string payload(600, 'x'); // about one sale's receipt
    std::string id;
    soci::statement insert = (sql->prepare << "INSERT INTO floor (id, payload) VALUES (:i, :p)",
                              soci::use(id), soci::use(payload));
    long commits = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        sql->begin();
        id = std::to_string(commits);
        insert.execute(true);
        sql->commit();
        ++commits;
    }
    return commits / std::chrono::duration<double>(Clock::now() - start).count();
}

struct Figures {
    std::size_t sales = 0;
    long failures = 0;
    double perSecond = 0, p50 = 0, p99 = 0, max = 0, floor = 0;
    double roundTripsPerSale = 0; // PostgreSQL only
    double maxWalMiB = 0;         // SQLite only: the largest -wal file seen during the load
};

// The URL of the same database reached at another host: the relay's folder, or an address.
std::string atHost(const std::string& url, const std::string& other) {
    const std::string host = "host=" + std::string(std::getenv("BRISKLANE_TEST_POSTGRES_HOST"));
    return url.substr(0, url.find(host)) + "host=" + other;
}

// Where the service and the floor reach PostgreSQL over TCP instead of its socket, when
// BRISKLANE_BENCH_POSTGRES_ADDRESS names an address (bench/server/create_sale_1ms.sh); only
// PostgreSQL's case then runs.
const char* postgresAddress() {
    const char* address = std::getenv("BRISKLANE_BENCH_POSTGRES_ADDRESS");
    return address && *address ? address : nullptr;
}

Figures measure(bool postgresql, int tills, int seconds, bool countTrips) {
    const brisklane::testing::TempDir dir;
    const TestDatabase database(postgresql);
    std::optional<brisklane::bench::RoundTripProxy> proxy;
    if (countTrips)
        proxy.emplace(std::getenv("BRISKLANE_TEST_POSTGRES_HOST"));
    const std::string servedUrl = postgresql && postgresAddress()
                                      ? atHost(database.url(), postgresAddress())
                                      : database.url();
    const std::string dbEnv =
        "DATABASE_URL=" + (proxy ? atHost(database.url(), proxy->folder().string()) : servedUrl);
    const int port = brisklane::testing::freePort();

    ServerProcess({"migrate", "deploy"}, {dbEnv}, "/dev/null").wait();
    ServerProcess server(
        {"serve"}, {dbEnv, "JWT_SECRET=" + std::string(64, 'b'), "PORT=" + std::to_string(port)},
        dir / "server.log");
    httplib::Client client("127.0.0.1", port);
    brisklane::bench::waitUntilServing(client);
    const std::string token = brisklane::bench::setUpAndSignIn(client);
    client.Put("/api/settings", {{"Authorization", "Bearer " + token}}, R"({"taxRate": 7.5})",
               "application/json");
    addProducts(database.url());
    brisklane::bench::addCashiers(database.url(), tills);

    nlohmann::json items = nlohmann::json::array();
    for (int i = 0; i < 5; ++i)
        items.push_back({{"productId", "bench-" + std::to_string(i)}, {"quantity", 1 + i}});
    const std::string body = nlohmann::json{
        {"items", items},
        {"discountAmount", 0},
        {"consumptionCharge", 0},
        {"paymentMethod",
         "CARD"}}.dump();

    std::atomic<bool> go{false}, stop{false};
    std::atomic<int> signedInTills{0};
    std::atomic<long> failures{0};
    std::vector<std::vector<double>> latencies(tills);
    std::vector<std::thread> workers;
    for (int c = 0; c < tills; ++c)
        workers.emplace_back([&, c] {
            httplib::Client conn("127.0.0.1", port);
            conn.set_keep_alive(true);
            // A POST goes out as headers then body: without this, Nagle's algorithm and the
            // peer's delayed ACK add 40 ms to every request.
            conn.set_tcp_nodelay(true);
            const std::string cashierToken =
                brisklane::bench::signIn(conn, brisklane::bench::cashierEmail(c));
            ++signedInTills;
            long n = 0;
            while (!go)
                std::this_thread::yield();
            while (!stop) {
                // Each cart carries its own key, as the till sends it.
                const httplib::Headers headers{
                    {"Authorization", "Bearer " + cashierToken},
                    {"x-terminal-id", "till-" + std::to_string(100000 + c)},
                    {"Idempotency-Key", std::to_string(c) + "-" + std::to_string(n++)}};
                const auto t0 = Clock::now();
                const auto res = conn.Post("/api/sales", headers, body, "application/json");
                const auto t1 = Clock::now();
                if (!res || res->status != 201)
                    ++failures;
                latencies[c].push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            }
        });
    // Every till signs in (a slow password check each) before the clock starts.
    while (signedInTills < tills)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto loadStart = Clock::now();
    const long long tripsBefore = proxy ? proxy->roundTrips() : 0;
    go = true;
    std::uintmax_t maxWal = 0;
    const auto walFile =
        postgresql ? std::string()
                   : brisklane::server::db::sqlitePathFromUrl(database.url()).string() + "-wal";
    while (Clock::now() < loadStart + std::chrono::seconds(seconds)) {
        std::error_code absent;
        const std::uintmax_t walSize = postgresql ? 0 : std::filesystem::file_size(walFile, absent);
        if (!absent)
            maxWal = std::max(maxWal, walSize);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stop = true;
    for (auto& w : workers)
        w.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - loadStart).count();
    const long long trips = proxy ? proxy->roundTrips() - tripsBefore : 0;
    kill(server.pid(), SIGTERM);
    server.wait();

    std::vector<double> all;
    for (const auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    Figures figures;
    figures.sales = all.size();
    figures.failures = failures;
    figures.perSecond = all.size() / elapsed;
    // All the service sent the database during the load, over the sales it recorded.
    figures.roundTripsPerSale = static_cast<double>(trips) / static_cast<double>(all.size());
    figures.p50 = percentile(all, 0.5);
    figures.p99 = percentile(all, 0.99);
    figures.max = all.back();
    figures.maxWalMiB = static_cast<double>(maxWal) / (1 << 20);
    figures.floor = floorCommitsPerSecond(servedUrl, seconds);
    return figures;
}

// The cluster of the test run, or one of this process's own, stopped when it ends.
void ensurePostgresCluster(const brisklane::testing::TempDir& dir) {
    const char* host = std::getenv("BRISKLANE_TEST_POSTGRES_HOST");
    if (host && *host)
        return;
    const std::string command = std::string(BRISKLANE_PRIVATE_POSTGRES_SCRIPT) + " start " +
                                dir.path().string() + " " + std::to_string(::getpid());
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("could not start a PostgreSQL cluster");
    ::setenv("BRISKLANE_TEST_POSTGRES_HOST", dir.path().c_str(), 1);
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    std::vector<int> tillCounts;
    for (int i = 2; i < argc; ++i)
        tillCounts.push_back(std::atoi(argv[i]));
    if (tillCounts.empty())
        tillCounts = {8, 32};

    const brisklane::testing::TempDir cluster;
    ensurePostgresCluster(cluster);
    std::printf("POST /api/sales (5 lines), one keep-alive connection per till, %d s each\n",
                seconds);
    std::printf("%-11s %5s %8s %9s %8s %8s %9s %13s %8s %12s\n", "engine", "tills", "sales",
                "sales/s", "p50 ms", "p99 ms", "max ms", "floor/s", "% floor", "trips/sale");
    bool clean = true;
    const std::string postgresqlTrips =
        std::to_string(measure(true, 1, 1, true).roundTripsPerSale).substr(0, 5);
    for (const bool postgresql : {false, true})
        for (const int tills : tillCounts) {
            if (!postgresql && postgresAddress())
                continue;
            const Figures f = measure(postgresql, tills, seconds, false);
            const std::string trips = postgresql ? postgresqlTrips : "-";
            std::printf("%-11s %5d %8zu %9.0f %8.2f %8.2f %9.1f %13.0f %7.1f%% %12s%s\n",
                        postgresql ? "PostgreSQL" : "SQLite", tills, f.sales, f.perSecond, f.p50,
                        f.p99, f.max, f.floor, 100 * f.perSecond / f.floor, trips.c_str(),
                        f.failures ? (" " + std::to_string(f.failures) + " failed").c_str() : "");
            if (!postgresql)
                std::printf("%-11s %5s largest -wal file %.1f MiB\n", "", "", f.maxWalMiB);
            std::fflush(stdout);
            clean = clean && f.failures == 0;
        }
    const std::string stop = std::string(BRISKLANE_PRIVATE_POSTGRES_SCRIPT) + " stop " +
                             cluster.path().string() + " 2>/dev/null";
    std::system(stop.c_str());
    return clean ? 0 : 1;
}

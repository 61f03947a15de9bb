// Starts `brisklane-server serve` on a fresh database with five products and measures
// POST /api/sales (five lines each) over N concurrent keep-alive connections, one cashier each:
// sales per second and latency percentiles. As the floor, a bare SQLite insert-and-commit loop with
// the service's pragmas (WAL, synchronous NORMAL) on the same disk.
//   bench_server_create_sale [seconds] [connections]

#include "bench_business.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using brisklane::testing::ServerProcess;
using Clock = std::chrono::steady_clock;

double percentile(const std::vector<double>& sorted, double p) {
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(p * sorted.size()))];
}

void exec(sqlite3* db, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

sqlite3* openDatabase(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + path);
    sqlite3_busy_timeout(db, 5000);
    exec(db, "PRAGMA journal_mode = WAL");
    exec(db, "PRAGMA synchronous = NORMAL");
    return db;
}

// Five products with stock that never runs out; their ids are "bench-0" … "bench-4".
void addProducts(const std::string& path) {
    sqlite3* db = openDatabase(path);
    for (int i = 0; i < 5; ++i) {
        const std::string id = "bench-" + std::to_string(i);
        exec(db, "INSERT INTO products (id, tenant_id, name, cost_price, selling_price, "
                 "stock_qty, unlimited_stock, created_at, updated_at) VALUES ('" +
                     id + "', (SELECT id FROM tenants), 'Product " + std::to_string(i) + "', 1, " +
                     std::to_string(100 + 25 * i) + ", 1000000000, " + (i == 4 ? "1" : "0") +
                     ", '2026-01-01T00:00:00.000Z', '2026-01-01T00:00:00.000Z')");
    }
    sqlite3_close(db);
}

// One cashier per till, each with the owner's password, as a shop with several tills has.
void addCashiers(const std::string& path, int count) {
    sqlite3* db = openDatabase(path);
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        exec(db, "INSERT INTO accounts (id, tenant_id, staff_code, name, email, role, "
                 "password_hash, active, created_at) SELECT 'bench-cashier-" +
                     n + "', tenant_id, 'BENCH" + n + "', 'Cashier " + n + "', 'till" + n +
                     "@example.test', 'FRONT_DESK', password_hash, 1, created_at FROM accounts "
                     "WHERE email = '" +
                     std::string(brisklane::bench::ownerEmail) + "'");
    }
    sqlite3_close(db);
}

// Commits per second of one small row per transaction: what the disk allows a writer.
double floorCommitsPerSecond(const std::string& path, int seconds) {
    sqlite3* db = openDatabase(path);
    exec(db, "CREATE TABLE floor (id INTEGER PRIMARY KEY, payload TEXT NOT NULL)");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO floor (payload) VALUES (?)", -1, &insert, nullptr);
    const std::string payload(600, 'x'); // about one sale's receipt
    long commits = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    while (Clock::now() < end) {
        exec(db, "BEGIN IMMEDIATE");
        sqlite3_bind_text(insert, 1, payload.c_str(), static_cast<int>(payload.size()),
                          SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        exec(db, "COMMIT");
        ++commits;
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return commits / elapsed;
}

} // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
    const int connections = argc > 2 ? std::atoi(argv[2]) : 8;

    const brisklane::testing::TempDir dir;
    const std::string dbPath = (dir / "brisklane.db").string();
    const std::string dbEnv = "DATABASE_URL=file:" + dbPath;
    const int port = brisklane::testing::freePort();

    ServerProcess({"migrate", "deploy"}, {dbEnv}, "/dev/null").wait();
    ServerProcess server(
        {"serve"}, {dbEnv, "JWT_SECRET=" + std::string(64, 'b'), "PORT=" + std::to_string(port)},
        "/dev/null");
    httplib::Client client("127.0.0.1", port);
    brisklane::bench::waitUntilServing(client);
    const std::string token = brisklane::bench::setUpAndSignIn(client);
    client.Put("/api/settings", {{"Authorization", "Bearer " + token}}, R"({"taxRate": 7.5})",
               "application/json");
    addProducts(dbPath);
    addCashiers(dbPath, connections);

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
    std::vector<std::vector<double>> latencies(connections);
    std::vector<std::thread> workers;
    for (int c = 0; c < connections; ++c)
        workers.emplace_back([&, c] {
            httplib::Client conn("127.0.0.1", port);
            conn.set_keep_alive(true);
            // A POST goes out as headers then body: without this, Nagle's algorithm and the
            // peer's delayed ACK add 40 ms to every request.
            conn.set_tcp_nodelay(true);
            const auto signedIn = conn.Post("/api/auth/login",
                                            R"({"email":"till)" + std::to_string(c) +
                                                R"(@example.test","password":")" +
                                                brisklane::bench::ownerPassword + R"("})",
                                            "application/json");
            const std::string cashierToken = nlohmann::json::parse(signedIn->body).at("token");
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
    while (signedInTills < connections)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto loadStart = Clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    for (auto& w : workers)
        w.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - loadStart).count();
    kill(server.pid(), SIGTERM);
    const int exitCode = server.wait();

    std::vector<double> all;
    for (const auto& l : latencies)
        all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    const double salesPerSecond = all.size() / elapsed;
    const double p99 = percentile(all, 0.99);
    const double floor = floorCommitsPerSecond((dir / "floor.db").string(), seconds);

    std::printf("POST /api/sales (5 lines), %d keep-alive connections, %.1f s: %zu sales, %ld "
                "failed\n",
                connections, elapsed, all.size(), failures.load());
    std::printf("  throughput %.0f sales/s\n", salesPerSecond);
    std::printf("  latency ms: p50 %.3f  p90 %.3f  p99 %.3f  max %.3f\n", percentile(all, 0.5),
                percentile(all, 0.9), p99, all.back());
    std::printf("floor: bare SQLite insert + commit (WAL, synchronous NORMAL): %.0f commits/s\n",
                floor);
    const bool met = salesPerSecond >= floor / 2 && p99 < 20;
    std::printf("goal (>= half the floor, p99 < 20 ms): %s (%.0f%% of the floor)\n",
                met ? "met" : "missed", 100 * salesPerSecond / floor);
    return failures == 0 && exitCode == 0 ? 0 : 1;
}

// Starts `brisklane-server serve` on a fresh database, puts N products (default 50,000) straight
// into it, with categories and vendors to join, and times authenticated GET /api/products:
// median and max of several runs, and the answer's size.
//   bench_server_list_products [products] [runs]

#include "bench_business.h"
#include "db/database.h"
#include "server_process.h"
#include "support/free_port.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <soci/soci.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using brisklane::testing::ServerProcess;
using Clock = std::chrono::steady_clock;

constexpr int kCategories = 40;
constexpr int kVendors = 15;

void insertCatalogue(const std::string& databaseUrl, int products) {
    const auto sql = brisklane::server::db::openSession(databaseUrl);
    std::string tenantId;
    *sql << "SELECT id FROM tenants", soci::into(tenantId);
    const std::string now = "2026-01-01T00:00:00.000Z";
    soci::transaction tx(*sql);
    for (int i = 0; i < kCategories; ++i) {
        const std::string id = "c" + std::to_string(i), name = "Category " + std::to_string(i);
        *sql << "INSERT INTO categories (id, tenant_id, name, name_key, created_at) "
                "VALUES (:id, :t, :n, :k, :now)",
            soci::use(id), soci::use(tenantId), soci::use(name), soci::use(id), soci::use(now);
    }
    for (int i = 0; i < kVendors; ++i) {
        const std::string id = "v" + std::to_string(i), name = "Vendor " + std::to_string(i);
        *sql << "INSERT INTO vendors (id, tenant_id, name, created_at) VALUES (:id, :t, :n, :now)",
            soci::use(id), soci::use(tenantId), soci::use(name), soci::use(now);
    }
    std::string id, barcode, name, category, vendor;
    double cost = 0, price = 0, stock = 0;
    soci::statement insert =
        (sql->prepare << "INSERT INTO products (id, tenant_id, barcode, name, category_id, "
                         "vendor_id, cost_price, selling_price, stock_qty, low_stock_threshold, "
                         "created_at, updated_at) "
                         "VALUES (:id, :t, :b, :n, :c, :v, :cost, :price, :stock, 5, :now, :now2)",
         soci::use(id), soci::use(tenantId), soci::use(barcode), soci::use(name),
         soci::use(category), soci::use(vendor), soci::use(cost), soci::use(price),
         soci::use(stock), soci::use(now), soci::use(now));
    for (int i = 0; i < products; ++i) {
        id = "p" + std::to_string(i);
        barcode = std::to_string(4006381000000LL + i);
        // Names in scrambled order, so that the list really sorts.
        name = "Product " + std::to_string((i * 7919L) % products) + " 500g pack";
        category = "c" + std::to_string(i % kCategories);
        vendor = "v" + std::to_string(i % kVendors);
        cost = 100 + i % 900;
        price = cost * 1.25;
        stock = i % 60;
        insert.execute(true);
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv) {
    const int products = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 9;

    const brisklane::testing::TempDir dir;
    const std::string databaseUrl = "file:" + (dir / "brisklane.db").string();
    const std::string dbEnv = "DATABASE_URL=" + databaseUrl;
    const int port = brisklane::testing::freePort();

    ServerProcess({"migrate", "deploy"}, {dbEnv}, "/dev/null").wait();
    ServerProcess server(
        {"serve"}, {dbEnv, "JWT_SECRET=" + std::string(64, 'b'), "PORT=" + std::to_string(port)},
        "/dev/null");
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60);
    brisklane::bench::waitUntilServing(client);

    const std::string token = brisklane::bench::setUpAndSignIn(client);

    const auto insertStart = Clock::now();
    insertCatalogue(databaseUrl, products);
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
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!res || res->status != 200) {
            failed = true;
            continue;
        }
        bytes = res->body.size();
        if (run == 0)
            listed = nlohmann::json::parse(res->body).at("products").size();
    }
    std::vector<double> sorted = times;
    std::sort(sorted.begin(), sorted.end());

    std::printf("%d products inserted in %.0f ms\n", products, insertMs);
    std::printf("GET /api/products x%d: %zu products, %.1f MB answer\n", runs, listed,
                bytes / 1048576.0);
    std::printf("  first %.1f ms  median %.1f ms  min %.1f ms  max %.1f ms\n", times.front(),
                sorted[sorted.size() / 2], sorted.front(), sorted.back());

    kill(server.pid(), SIGTERM);
    return !failed && listed == static_cast<std::size_t>(products) && server.wait() == 0 ? 0 : 1;
}

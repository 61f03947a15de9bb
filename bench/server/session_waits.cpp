// 32 tills on one service, in this process, each on its own keep-alive connection: they sell
// (POST /api/sales, three lines) and read (barcode look-ups, categories, settings, now and then
// the whole catalogue of 2,000 products) as a busy shop does. Prints how long requests waited
// for a database session (the pool's leases and, on SQLite, the writer's turns) beside the
// requests' own latency, on SQLite and, when BRISKLANE_TEST_POSTGRES_HOST names a cluster, on
// PostgreSQL.
//   bench_server_session_waits [seconds] [tills]

#include "bench_business.h"
#include "bench_catalogue.h"
#include "db/database.h"
#include "db/lease_waits.h"
#include "db/migrations.h"
#include "http/service.h"
#include "keep_alive_load.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <soci/soci.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using brisklane::server::db::LeaseWaits;
using Ms = std::chrono::duration<double, std::milli>;

constexpr int kProducts = 2000;

struct Figures {
    brisklane::bench::LoadFigures load;
    LeaseWaits::Counts waits;
};

// One till's requests, in turn: a sale, then reads, the whole catalogue once in twenty.
brisklane::bench::LoadStep tillStep(httplib::Client& conn, int till) {
    const std::string token = brisklane::bench::signIn(conn, brisklane::bench::cashierEmail(till));
    const httplib::Headers headers{{"Authorization", "Bearer " + token},
                                   {"x-terminal-id", "till-" + std::to_string(100000 + till)}};
    return [&conn, headers, till, n = 0L]() mutable {
        const long i = n++;
        if (i % 5 == 0) {
            nlohmann::json items = nlohmann::json::array();
            for (int line = 0; line < 3; ++line)
                items.push_back({{"productId",
                                  brisklane::bench::catalogueProductId((i + 7 * line) % kProducts)},
                                 {"quantity", 1 + line}});
            const nlohmann::json sale{{"items", items},
                                      {"discountAmount", 0},
                                      {"consumptionCharge", 0},
                                      {"paymentMethod", "CARD"}};
            auto withKey = headers;
            withKey.emplace("Idempotency-Key", std::to_string(till) + "-" + std::to_string(i));
            const auto res = conn.Post("/api/sales", withKey, sale.dump(), "application/json");
            return res && res->status == 201;
        }
        const std::string path =
            i % 20 == 1  ? "/api/products"
            : i % 5 == 2 ? "/api/categories"
            : i % 5 == 3 ? "/api/settings"
                         : "/api/products/barcode/" +
                               brisklane::bench::catalogueBarcode(static_cast<int>(i % kProducts));
        const auto res = conn.Get(path, headers);
        return res && res->status == 200;
    };
}

Figures measure(bool postgresql, int tills, std::chrono::seconds duration) {
    const brisklane::testing::TempDir dir;
    const brisklane::testing::TestDatabase database(postgresql);
    brisklane::server::db::migrateDeploy(database.url());
    brisklane::server::ServiceConfig config;
    config.port = 0;
    config.databaseUrl = database.url();
    config.jwtSecret = std::string(64, 'b');
    config.dataDir = dir.path().string();
    brisklane::server::Service service(config);
    const int port = service.bind();
    std::thread serving([&] { service.run(); });

    httplib::Client client("127.0.0.1", port);
    brisklane::bench::waitUntilServing(client);
    brisklane::bench::setUpAndSignIn(client);
    brisklane::bench::insertCatalogue(database.url(), kProducts);
    brisklane::bench::addCashiers(database.url(), tills);
    {
        // Stock that never runs out: a sale below zero writes one more log line.
        const auto sql = brisklane::server::db::openSession(database.url());
        *sql << "UPDATE products SET stock_qty = 1000000000";
    }

    // The counts include the tills' sign-ins before the clock starts: one short lease each.
    const auto before = service.leaseWaits().counts();
    Figures figures;
    figures.load = brisklane::bench::keepAliveLoad(port, tills, duration, tillStep);
    figures.waits = service.leaseWaits().counts().since(before);
    service.stop();
    serving.join();
    return figures;
}

void print(std::FILE* out, const char* engine, int tills, const Figures& f) {
    std::fprintf(
        out, "%-11s %5d %9.0f %9.2f %9.2f %12llu %10.3f %10.3f %10.3f%s\n", engine, tills,
        f.load.perSecond, f.load.p50, f.load.p99, static_cast<unsigned long long>(f.waits.total()),
        Ms(f.waits.percentile(0.5)).count(), Ms(f.waits.percentile(0.99)).count(),
        Ms(f.waits.percentile(1.0)).count(),
        f.load.failures ? (" " + std::to_string(f.load.failures) + " failed").c_str() : "");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    const auto duration = std::chrono::seconds(argc > 1 ? std::atoi(argv[1]) : 10);
    const int tills = argc > 2 ? std::atoi(argv[2]) : 32;
    // The service in this process logs every request: only the figures go out.
    std::FILE* out = fdopen(dup(STDOUT_FILENO), "w");
    std::freopen("/dev/null", "w", stdout);
    std::freopen("/dev/null", "w", stderr);
    std::fprintf(out,
                 "%d tills selling and reading, one keep-alive connection each, %lld s; waits "
                 "for a session rounded up to a quarter of a doubling\n",
                 tills, static_cast<long long>(duration.count()));
    std::fprintf(out, "%-11s %5s %9s %9s %9s %12s %10s %10s %10s\n", "engine", "tills", "req/s",
                 "p50 ms", "p99 ms", "leases", "wait p50", "wait p99", "wait max");
    bool clean = true;
    for (const bool postgresql : {false, true}) {
        const char* host = std::getenv("BRISKLANE_TEST_POSTGRES_HOST");
        if (postgresql && (!host || !*host)) {
            std::fprintf(out, "PostgreSQL: skipped, BRISKLANE_TEST_POSTGRES_HOST is not set\n");
            continue;
        }
        const Figures f = measure(postgresql, tills, duration);
        print(out, postgresql ? "PostgreSQL" : "SQLite", tills, f);
        clean = clean && f.load.failures == 0;
    }
    return clean ? 0 : 1;
}

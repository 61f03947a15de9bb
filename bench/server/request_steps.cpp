// The steps of one authenticated request, each alone: token check, account lookup, settings read,
// and the whole check of a signed-in request as the service runs it.

#include "auth/account_store.h"
#include "auth/auth_service.h"
#include "auth/token_signer.h"
#include "db/database.h"
#include "db/migrations.h"
#include "settings/business_settings.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>
#include <soci/soci.h>

namespace {

using namespace brisklane::server;

// Members are initialised in the order they are declared: the directory must come before the URL
// built from it, and the signer before the constructor body that issues the token.
struct Fixture {
    brisklane::testing::TempDir dir;
    std::string url = "file:" + (dir / "bench.db").string();
    auth::TokenSigner signer{std::string(64, 'k')};
    std::string tenantId = "tenant-1";
    auth::Account account;
    auth::IssuedToken token;

    Fixture() {
        // The schema has to be in place before the session below inserts its first row.
        db::migrateDeploy(url);
        const auto sql = db::openSession(url);
        *sql << "INSERT INTO tenants (id, name, business_profile, created_at) "
                "VALUES ('tenant-1', 'Bench', 'RETAIL', '2026-01-01T00:00:00.000Z')";
        // Settings and account both refer to the tenant's id, so they follow the tenant row.
        settings::createDefaultSettings(*sql, tenantId, "RETAIL");
        account = auth::createAccount(
            *sql, {tenantId, "Bench", "bench@example.test", auth::Role::Admin, "not-a-hash"});
        // The token names the id that came back from creating the account, so it can only be
        // issued afterwards.
        token = signer.issue(account.id, tenantId);
    }
};

Fixture& fixture() {
    // Built on the first call and then shared by the benchmarks, each of which fetches it before
    // its timed loop, so the set-up is not measured.
    static Fixture f;
    return f;
}

void verifyToken(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.signer.verify(f.token.token));
}
BENCHMARK(verifyToken);

void findActiveAccount(benchmark::State& state) {
    auto& f = fixture();
    db::Database database(f.url, 1);
    for (auto _ : state) {
        // The lease is taken and given up inside the loop, so its cost is part of each measured
        // iteration.
        auto sql = database.lease();
        benchmark::DoNotOptimize(auth::findActiveAccount(*sql, f.account.id));
    }
}
BENCHMARK(findActiveAccount);

// After the first request the account and the revoked tokens are in memory.
void authenticate(benchmark::State& state) {
    auto& f = fixture();
    db::Database database(f.url, 1);
    // One service serves the whole loop, so what it remembers from the first request is there for
    // the later ones.
    auth::AuthService service(database, f.signer);
    for (auto _ : state)
        benchmark::DoNotOptimize(service.authenticate(f.token.token));
}
BENCHMARK(authenticate);

void readSettings(benchmark::State& state) {
    auto& f = fixture();
    db::Database database(f.url, 1);
    for (auto _ : state) {
        auto sql = database.lease();
        // Turning the settings into JSON text is timed together with reading them.
        benchmark::DoNotOptimize(settings::readSettings(*sql, f.tenantId).dump());
    }
}
BENCHMARK(readSettings);

} // namespace

BENCHMARK_MAIN();

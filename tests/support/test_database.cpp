/*
 * Gives a test its database URL: a file path for SQLite, or a newly created PostgreSQL database.
 * In the second case the constructor picks a name and creates the database through a session on
 * `postgres`, and the destructor drops it the same way. An empty m_postgresName marks SQLite, and
 * then there is nothing to drop.
 */
#include "support/test_database.h"

#include "db/database.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <soci/soci.h>
#include <stdexcept>
#include <string_view>
#include <unistd.h>

namespace brisklane::testing {

namespace {

std::string postgresHost() {
    const char* host = std::getenv("BRISKLANE_TEST_POSTGRES_HOST");
    if (!host || !*host)
        throw std::runtime_error("BRISKLANE_TEST_ENGINE=postgresql needs the run's PostgreSQL "
                                 "cluster: run the tests through scripts/test.sh.");
    return host;
}

std::string postgresUrl(const std::string& database) {
    // The host goes into the query because it is a folder path, whose slashes would not fit before
    // the database name.
    return "postgresql://brisklane@/" + database + "?host=" + postgresHost();
}

// Unique across the test processes that share the cluster.
std::string freshDatabaseName() {
    static std::atomic<int> counter = 0;
    std::random_device rd;
    char name[64];
    // The process id separates running processes and the counter separates databases within one;
    // the name needs no quoting in SQL.
    std::snprintf(name, sizeof name, "t_%d_%d_%08x", static_cast<int>(::getpid()), ++counter, rd());
    return name;
}

// PostgreSQL cannot drop the database a session is connected to, hence the separate one here.
void onMaintenanceDatabase(const std::string& statement) {
    const auto sql = server::db::openSession(postgresUrl("postgres"));
    *sql << statement;
}

} // namespace

bool testsUsePostgresql() {
    const char* engine = std::getenv("BRISKLANE_TEST_ENGINE");
    return engine && std::string_view(engine) == "postgresql";
}

TestDatabase::TestDatabase()
    : TestDatabase(testsUsePostgresql()) {}

TestDatabase::TestDatabase(bool postgresql, const std::string& createOptions) {
    if (!postgresql) {
        m_url = "file:" + sqlitePath().string();
        return;
    }
    m_postgresName = freshDatabaseName();
    onMaintenanceDatabase("CREATE DATABASE " + m_postgresName + " " + createOptions);
    m_url = postgresUrl(m_postgresName);
}

TestDatabase::~TestDatabase() {
    if (!isPostgresql())
        return;
    try {
        // FORCE ends sessions still open on the database, which would otherwise make the drop
        // fail.
        onMaintenanceDatabase("DROP DATABASE IF EXISTS " + m_postgresName + " WITH (FORCE)");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Could not drop test database %s: %s\n", m_postgresName.c_str(),
                     e.what());
    }
}

} // namespace brisklane::testing

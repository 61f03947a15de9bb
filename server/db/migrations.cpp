#include "db/migrations.h"

#include "core/clock.h"
#include "db/database.h"
#include "db/transaction.h"

#include <algorithm>
#include <set>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <stdexcept>

namespace brisklane::server::db {

namespace {

bool hasMigrationTable(soci::session& sql) {
    int count = 0;
    sql << "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = "
           "'schema_migrations'",
        soci::into(count);
    return count > 0;
}

// A migration file holds several statements (and triggers with inner semicolons), which only
// SQLite's own script runner executes whole.
void executeScript(soci::session& sql, const char* script) {
    auto* backend = static_cast<soci::sqlite3_session_backend*>(sql.get_backend());
    char* error = nullptr;
    if (sqlite_api::sqlite3_exec(backend->conn_, script, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown error";
        sqlite_api::sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

std::string listed(const std::vector<int>& versions) {
    std::string text;
    for (const int v : versions)
        text += (text.empty() ? "" : ", ") + std::to_string(v);
    return text;
}

void refuseNewer(const MigrationState& state) {
    if (!state.unknown.empty())
        throw std::runtime_error("The database was migrated by a newer brisklane-server (unknown "
                                 "migration " +
                                 listed(state.unknown) +
                                 "); install that version instead of this one.");
}

} // namespace

MigrationState inspectMigrations(soci::session& sql) {
    std::set<int> applied;
    if (hasMigrationTable(sql)) {
        int version = 0;
        soci::statement st =
            (sql.prepare << "SELECT version FROM schema_migrations", soci::into(version));
        st.execute();
        while (st.fetch())
            applied.insert(version);
    }
    MigrationState state;
    std::set<int> known;
    for (const auto& m : embeddedMigrations()) {
        known.insert(m.version);
        if (!applied.contains(m.version))
            state.pending.push_back(m.version);
    }
    std::ranges::set_difference(applied, known, std::back_inserter(state.unknown));
    return state;
}

int applyPendingMigrations(soci::session& sql) {
    sql << "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
           "name TEXT NOT NULL, applied_at TEXT NOT NULL)";
    const auto state = inspectMigrations(sql);
    refuseNewer(state);
    int applied = 0;
    for (const auto& m : embeddedMigrations()) {
        if (!std::ranges::binary_search(state.pending, m.version))
            continue;
        WriteTransaction tx(sql);
        try {
            executeScript(sql, m.sql);
        } catch (const std::exception& e) {
            throw std::runtime_error("Migration " + std::string(m.name) + " failed: " + e.what());
        }
        const std::string name = m.name;
        const std::string now = isoNow();
        sql << "INSERT INTO schema_migrations (version, name, applied_at) VALUES (:v, :n, :t)",
            soci::use(m.version), soci::use(name), soci::use(now);
        tx.commit();
        ++applied;
    }
    return applied;
}

void requireCurrentSchema(soci::session& sql) {
    const auto state = inspectMigrations(sql);
    refuseNewer(state);
    if (!state.pending.empty())
        throw std::runtime_error("The database has pending migrations (" + listed(state.pending) +
                                 "); run `brisklane-server migrate deploy` first.");
}

void requireCurrentSchema(const std::string& databaseUrl) {
    const auto sql = openSession(databaseUrl);
    requireCurrentSchema(*sql);
}

int migrateDeploy(const std::string& databaseUrl) {
    auto sql = openSession(databaseUrl);
    return applyPendingMigrations(*sql);
}

} // namespace brisklane::server::db

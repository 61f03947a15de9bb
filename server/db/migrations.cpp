/*
 * Brings a database's schema up to the migrations embedded in the program, or checks that it is
 * there. inspectMigrations compares the versions recorded in schema_migrations with the embedded
 * ones; applyPendingMigrations then runs the missing ones, each in its own transaction, while
 * requireCurrentSchema changes no table and throws if some are missing. Both first refuse a
 * PostgreSQL database with the wrong encoding or collation, and both refuse versions this program
 * does not know before a migration runs.
 */
#include "db/migrations.h"

#include "core/clock.h"
#include "db/database.h"
#include "db/engine.h"
#include "db/transaction.h"

#include <algorithm>
#include <libpq-fe.h>
#include <set>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <stdexcept>

namespace brisklane::server::db {

namespace {

// Asks the engine's catalogue, because selecting from a missing table would fail. On PostgreSQL
// only the current schema counts, which is also where an unqualified CREATE TABLE puts the table.
bool hasMigrationTable(soci::session& sql) {
    int count = 0;
    if (engineOf(sql) == Engine::Postgresql)
        sql << "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
               "current_schema() AND table_name = 'schema_migrations'",
            soci::into(count);
    else
        sql << "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = "
               "'schema_migrations'",
            soci::into(count);
    return count > 0;
}

// A migration file holds several statements (and triggers with inner semicolons), which only
// each engine's own script runner executes whole.
void executeSqliteScript(soci::session& sql, const char* script) {
    // The cast is unchecked, so the session must be an SQLite one; executeMigration ensures this
    // by asking engineOf first.
    auto* backend = static_cast<soci::sqlite3_session_backend*>(sql.get_backend());
    char* error = nullptr;
    if (sqlite_api::sqlite3_exec(backend->conn_, script, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message is copied before sqlite3_free releases SQLite's buffer.
        const std::string message = error ? error : "unknown error";
        sqlite_api::sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

void executePostgresqlScript(soci::session& sql, const char* script) {
    auto* backend = static_cast<soci::postgresql_session_backend*>(sql.get_backend());
    // PQexec stops at the first failing statement and returns the last result, so one status
    // covers the whole script.
    PGresult* result = PQexec(backend->conn_, script);
    const auto status = PQresultStatus(result);
    const bool ok =
        status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
    // The error text belongs to the result, so it is copied before PQclear. A script without any
    // statement reports PGRES_EMPTY_QUERY and passes.
    const std::string message = ok ? std::string() : PQresultErrorMessage(result);
    PQclear(result);
    if (!ok)
        throw std::runtime_error(message);
}

// The shared script runs before the engine's own, so the second can build on what the first
// creates.
void executeMigration(soci::session& sql, const Migration& m) {
    if (engineOf(sql) == Engine::Postgresql) {
        executePostgresqlScript(sql, m.sql);
        executePostgresqlScript(sql, m.postgresqlSql);
    } else {
        executeSqliteScript(sql, m.sql);
        executeSqliteScript(sql, m.sqliteSql);
    }
}

// Ids and ISO times are compared and ordered as texts, byte by byte as SQLite does; a
// PostgreSQL database with a language's collation would order and compare them otherwise.
void requireByteOrder(soci::session& sql) {
    if (engineOf(sql) != Engine::Postgresql)
        return;
    std::string encoding, collation;
    sql << "SELECT pg_encoding_to_char(encoding), datcollate FROM pg_database "
           "WHERE datname = current_database()",
        soci::into(encoding), soci::into(collation);
    // C and POSIX compare bytes; the C.UTF-8 spellings compare code points, which in UTF-8 gives
    // the same order.
    const bool byteOrder =
        collation == "C" || collation == "POSIX" || collation == "C.UTF-8" || collation == "C.utf8";
    if (encoding != "UTF8" || !byteOrder)
        throw std::runtime_error(
            "The PostgreSQL database must use the UTF8 encoding and the C collation (it uses " +
            encoding + " and " + collation +
            "); create it with: createdb --encoding=UTF8 --locale=C --template=template0 NAME");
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
    // Without the table nothing counts as applied, so a new database reports every embedded
    // migration as pending.
    if (hasMigrationTable(sql)) {
        int version = 0;
        // Each fetch overwrites the bound variable, so its value is stored before the next one.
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
    // set_difference needs both ranges sorted, which std::set provides. With 1, 2 and 9 applied
    // and 1, 2 and 3 embedded, unknown is 9 and pending is 3.
    std::ranges::set_difference(applied, known, std::back_inserter(state.unknown));
    return state;
}

int applyPendingMigrations(soci::session& sql) {
    requireByteOrder(sql);
    sql << "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
           "name TEXT NOT NULL, applied_at TEXT NOT NULL)";
    const auto state = inspectMigrations(sql);
    refuseNewer(state);
    int applied = 0;
    for (const auto& m : embeddedMigrations()) {
        // binary_search needs pending in ascending order; it is filled in the order of
        // embeddedMigrations, so that list must ascend by version.
        if (!std::ranges::binary_search(state.pending, m.version))
            continue;
        // The script and its row in schema_migrations commit together, so a version is recorded
        // only if its script succeeded. When the third migration fails, the first two stay applied
        // and the next run resumes at the third.
        WriteTransaction tx(sql);
        try {
            executeMigration(sql, m);
        } catch (const std::exception& e) {
            throw std::runtime_error("Migration " + std::string(m.name) + " failed: " + e.what());
        }
        // SOCI's use() binds by reference, so these values need named variables that live until
        // the statement has run.
        const std::string name = m.name;
        const std::string now = isoNow();
        sql << "INSERT INTO schema_migrations (version, name, applied_at) VALUES (:v, :n, :t)",
            soci::use(m.version), soci::use(name), soci::use(now);
        tx.commit();
        ++applied;
    }
    return applied;
}

// Creates no table: a database without schema_migrations ends in the pending message.
void requireCurrentSchema(soci::session& sql) {
    requireByteOrder(sql);
    const auto state = inspectMigrations(sql);
    refuseNewer(state);
    if (!state.pending.empty())
        throw std::runtime_error("The database has pending migrations (" + listed(state.pending) +
                                 "); run `brisklane-server migrate deploy` first.");
}

// Opens a session for the check alone. openSession creates a missing SQLite file, so a mistyped
// path shows up as pending migrations rather than as a missing file.
void requireCurrentSchema(const std::string& databaseUrl) {
    const auto sql = openSession(databaseUrl);
    requireCurrentSchema(*sql);
}

// Returns how many migrations this call applied, 0 when the schema was already current.
int migrateDeploy(const std::string& databaseUrl) {
    auto sql = openSession(databaseUrl);
    return applyPendingMigrations(*sql);
}

} // namespace brisklane::server::db

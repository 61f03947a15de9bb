#include "backup/backup_check.h"

#include "core/refusal.h"
#include "db/migrations.h"
#include "db/sqlite_file.h"

#include <array>
#include <fstream>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <string_view>
#include <tuple>
#include <vector>

namespace brisklane::server::backup {

namespace {

constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

bool startsWithSqliteHeader(const std::filesystem::path& file) {
    std::array<char, kSqliteHeader.size()> head{};
    std::ifstream in(file, std::ios::binary);
    return in.read(head.data(), head.size()) &&
           std::string_view(head.data(), head.size()) == kSqliteHeader;
}

// The file came from outside: its schema may hold triggers and views written to do harm when the
// service touches its tables. Defensive mode and an untrusted schema keep those from reaching
// anything beyond the file itself.
void openUntrusted(soci::session& sql, const std::filesystem::path& file) {
    sql.open(soci::sqlite3, "db=\"" + file.string() + "\" timeout=5");
    sqlite_api::sqlite3_db_config(db::sqliteHandle(sql), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sql << "PRAGMA trusted_schema = OFF";
}

// A foreign key that names a table or columns that cannot be a parent is reported as an error
// by the foreign key check: the file's schema is broken.
void requireIntact(soci::session& sql) {
    std::string verdict;
    int dangling = 0;
    try {
        sql << "PRAGMA journal_mode = DELETE";
        sql << "PRAGMA integrity_check(1)", soci::into(verdict);
        if (verdict == "ok")
            sql << "SELECT count(*) FROM pragma_foreign_key_check", soci::into(dangling);
    } catch (const soci::soci_error& e) {
        throw badInput("The backup file is damaged: " + e.get_error_message());
    }
    if (verdict != "ok")
        throw badInput("The backup file is damaged: " + verdict);
    if (dangling > 0)
        throw badInput("The backup file is damaged: some records refer to records it does not "
                       "hold.");
}

void requireOurs(soci::session& sql) {
    int tables = 0;
    sql << "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = "
           "'schema_migrations'",
        soci::into(tables);
    if (tables == 0)
        throw badInput("The file is a database, but not a Brisklane backup.");
    if (!db::inspectMigrations(sql).unknown.empty())
        throw badInput("The backup comes from a newer version of Brisklane. Update this till, "
                       "then import it again.");
}

std::string soleBusiness(soci::session& sql) {
    int count = 0;
    sql << "SELECT count(*) FROM tenants", soci::into(count);
    if (count == 0)
        throw badInput("The backup holds no business.");
    if (count > 1)
        throw badInput("The backup holds " + std::to_string(count) +
                       " businesses; a till keeps exactly one.");
    std::string id;
    sql << "SELECT id FROM tenants", soci::into(id);
    return id;
}

using SchemaEntry = std::tuple<std::string, std::string, std::string>;

// Tables, indexes, triggers and views with their SQL, SQLite's own left out.
std::vector<SchemaEntry> schemaOf(soci::session& sql) {
    std::vector<SchemaEntry> entries;
    soci::rowset<soci::row> rows = (sql.prepare << "SELECT type, name, coalesce(sql, '') FROM "
                                                   "sqlite_schema WHERE name NOT LIKE 'sqlite_%' "
                                                   "ORDER BY type, name");
    for (const auto& row : rows)
        entries.emplace_back(row.get<std::string>(0), row.get<std::string>(1),
                             row.get<std::string>(2));
    return entries;
}

// What this binary's migrations make, worked out once.
const std::vector<SchemaEntry>& currentSchema() {
    static const std::vector<SchemaEntry> schema = [] {
        soci::session fresh(soci::sqlite3, "db=:memory:");
        db::applyPendingMigrations(fresh);
        return schemaOf(fresh);
    }();
    return schema;
}

void migrate(soci::session& sql) {
    try {
        db::applyPendingMigrations(sql);
    } catch (const std::exception& e) {
        throw badInput(std::string("The backup could not be brought up to date: ") + e.what());
    }
    if (schemaOf(sql) != currentSchema())
        throw badInput("The file's tables do not match those of a Brisklane database.");
}

void usePageSize(soci::session& sql, int pageSize) {
    int current = 0;
    sql << "PRAGMA page_size", soci::into(current);
    if (current == pageSize)
        return;
    sql << "PRAGMA page_size = " + std::to_string(pageSize);
    sql << "VACUUM";
}

// Our tables, read from a file whose tables may have any shape: one that cannot be read as ours
// (missing, other columns, values of another kind) means the file is not ours.
std::string businessOf(soci::session& sql) {
    try {
        requireOurs(sql);
        return soleBusiness(sql);
    } catch (const soci::soci_error&) {
        throw badInput("The file is a database, but not a Brisklane backup.");
    }
}

} // namespace

std::string prepareBackup(const std::filesystem::path& file, int pageSize) {
    if (!startsWithSqliteHeader(file))
        throw badInput("The file is not a Brisklane backup: it is not a database.");
    soci::session sql;
    openUntrusted(sql, file);
    requireIntact(sql);
    std::string business = businessOf(sql);
    migrate(sql);
    usePageSize(sql, pageSize);
    return business;
}

} // namespace brisklane::server::backup

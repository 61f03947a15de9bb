#pragma once

#include "db/fwd.h"

#include <span>
#include <string>
#include <vector>

namespace brisklane::server::db {

/// One numbered step of the schema, embedded in the binary from db/migrations/NNNN_name.sql
/// (both engines) and NNNN_name.<engine>.sql (one engine, run after it); empty when absent.
struct Migration {
    int version;
    const char* name;
    const char* sql;
    const char* sqliteSql;
    const char* postgresqlSql;
};

/// Every migration this binary knows, in version order (generated at build time).
std::span<const Migration> embeddedMigrations();

/// Where a database stands against this binary's migrations.
struct MigrationState {
    std::vector<int> pending; // known here, not yet applied
    std::vector<int> unknown; // applied by a newer binary
};

MigrationState inspectMigrations(soci::session& sql);

/// Applies every pending migration, each in its own transaction, and gives how many ran.
/// Refuses (throws) a database that a newer binary has migrated.
int applyPendingMigrations(soci::session& sql);

/// Throws with a message for the operator unless the database is exactly up to date.
void requireCurrentSchema(soci::session& sql);
/// The same for a DATABASE_URL; never creates or changes anything but a missing file.
void requireCurrentSchema(const std::string& databaseUrl);

/// `migrate deploy` for a DATABASE_URL: opens (creating when missing), applies, closes.
int migrateDeploy(const std::string& databaseUrl);

} // namespace brisklane::server::db

#pragma once

#include "db/fwd.h"

#include <filesystem>

namespace sqlite_api {
struct sqlite3;
}

namespace brisklane::server::db {

/// The SQLite connection under a session on SQLite.
sqlite_api::sqlite3* sqliteHandle(soci::session& sql);

/// Copies the whole database `from` into `to` with SQLite's online backup API, in one step: `to`
/// gets a consistent snapshot of `from`, written in one transaction, so readers of `to` see its
/// old content or the new, never a mix. Throws with SQLite's message on failure.
void copyDatabase(sqlite_api::sqlite3* from, sqlite_api::sqlite3* to);

/// Writes a consistent snapshot of the database behind `sql` to a new standalone file (rollback
/// journal, no -wal file) at `target`, while others go on writing.
void snapshotToFile(soci::session& sql, const std::filesystem::path& target);

/// Replaces all of the database behind `sql` with the content of the SQLite file `source`, as
/// copyDatabase does.
void restoreFromFile(const std::filesystem::path& source, soci::session& sql);

/// Removes an SQLite file with the -wal, -shm and -journal files beside it; quiet when absent.
void removeDatabaseFiles(const std::filesystem::path& file);

} // namespace brisklane::server::db

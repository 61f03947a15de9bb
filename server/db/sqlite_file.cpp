/*
 * Opens SQLite files directly and moves whole databases between them and soci sessions. Snapshot
 * and restore share one path: open the file, unwrap the session's raw handle, then run
 * copyDatabase in one direction or the other. Failures at any of these steps leave as exceptions,
 * while the file connection closes itself on scope exit.
 */
#include "db/sqlite_file.h"

#include <memory>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <stdexcept>
#include <string>

namespace brisklane::server::db {

using namespace sqlite_api;

namespace {

struct CloseConnection {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

Connection openFile(const std::filesystem::path& path, int flags) {
    // SQLite usually hands back a handle even when opening fails, so it is owned before rc is
    // checked; otherwise the throw would leak it. The handle is null only when SQLite could not
    // allocate one, and then the message comes from the code alone.
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK)
        throw std::runtime_error("Could not open " + path.filename().string() + ": " +
                                 (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)));
    return db;
}

void run(sqlite3* db, const char* statement) {
    if (sqlite3_exec(db, statement, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace

// The handle stays owned by the session, so callers must not close it or keep it longer than the
// session.
sqlite3* sqliteHandle(soci::session& sql) {
    auto* backend = dynamic_cast<soci::sqlite3_session_backend*>(sql.get_backend());
    if (!backend)
        throw std::logic_error("not an SQLite session");
    return backend->conn_;
}

void copyDatabase(sqlite3* from, sqlite3* to) {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        throw std::runtime_error(sqlite3_errmsg(to));
    // A page count of -1 copies all remaining pages in this one call, so success is SQLITE_DONE
    // rather than SQLITE_OK.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Finishing comes before either check, so the backup object is released on failure too. A busy
    // or locked step is not repeated in finish's result, which is why both codes are tested.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errstr(stepped));
    if (finished != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(to));
}

void snapshotToFile(soci::session& sql, const std::filesystem::path& target) {
    auto file = openFile(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    copyDatabase(sqliteHandle(sql), file.get());
    // The copy carries the source's write-ahead-log mark; a file on its own is better off
    // without one.
    run(file.get(), "PRAGMA journal_mode = DELETE");
}

void restoreFromFile(const std::filesystem::path& source, soci::session& sql) {
    // Read-only without the create flag, so a missing source fails here instead of becoming an
    // empty database that would replace the live one.
    auto file = openFile(source, SQLITE_OPEN_READONLY);
    copyDatabase(file.get(), sqliteHandle(sql));
}

void removeDatabaseFiles(const std::filesystem::path& file) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(file.string() + suffix, ignored);
}

} // namespace brisklane::server::db

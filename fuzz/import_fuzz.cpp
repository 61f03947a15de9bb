// Feeds files to the check that a database import runs before anything live is touched. An input
// that starts with SQLite's header is the file itself; any other input is SQL, run on a copy of a
// current database that holds one business, whose file is then checked. A few statements can so
// reach every step of the check: an older schema (rows taken out of schema_migrations, tables
// dropped), a second business, rows that refer to nothing, a rewritten schema, tables of another
// shape. The check must give a business or refuse with a sentence (a Refusal, answered 400),
// never throw anything else (answered 500) or crash.
#include "backup/backup_check.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/migrations.h"
#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <soci/soci.h>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};
constexpr int kPageSize = 4096;

void writeFile(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A database as this binary makes it, with one business, as bytes to copy for each input.
std::string currentDatabase(const fs::path& folder) {
    const fs::path file = folder / "current.db";
    {
        const auto sql = brisklane::server::db::openSession("file:" + file.string());
        brisklane::server::db::applyPendingMigrations(*sql);
        *sql << "INSERT INTO tenants (id, name, business_profile, created_at) VALUES ('t1', "
                "'Corner Shop', 'RETAIL', '2026-01-01T00:00:00.000Z')";
        *sql << "PRAGMA journal_mode = DELETE";
    }
    std::string bytes = readFile(file);
    fs::remove(file);
    return bytes;
}

// Stops SQL that would run for ever (a recursive query without an end) after this many
// thousand steps of SQLite's machine.
constexpr int kMaxThousandSteps = 10000;
// Keeps texts and blobs small enough that a file of a few of them stays cheap to check.
constexpr int kMaxValueBytes = 1 << 20;

int stopWhenLong(void* steps) {
    return ++*static_cast<int*>(steps) > kMaxThousandSteps;
}

// The database after the SQL has run on it. The SQL runs in memory, on a copy of the database's
// bytes, so that only the result touches a file. It may not attach other files: with no database
// attachable, neither ATTACH nor VACUUM INTO can reach beyond this one.
std::string runOn(const std::string& database, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string result;
    int steps = 0;
    if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
        const auto size = static_cast<sqlite3_int64>(database.size());
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(database.size()));
        std::memcpy(bytes, database.data(), database.size());
        sqlite3_deserialize(db, "main", bytes, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        sqlite3_progress_handler(db, 1000, stopWhenLong, &steps);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_int64 length = 0;
        if (unsigned char* out = sqlite3_serialize(db, "main", &length, 0)) {
            result.assign(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length));
            sqlite3_free(out);
        }
    }
    sqlite3_close(db);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder("brisklane-fuzz-import-");
    static const std::string current = currentDatabase(folder.path());
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder.path() / "backup.db";
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        fs::remove(file.string() + suffix);
    if (input.starts_with(kSqliteHeader))
        writeFile(file, input);
    else
        writeFile(file, runOn(current, std::string(input)));
    try {
        brisklane::server::backup::prepareBackup(file, kPageSize);
    } catch (const brisklane::server::Refusal&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The import check threw: %s\n", e.what());
        std::abort();
    }
    return 0;
}

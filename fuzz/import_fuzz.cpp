// Feeds files to the check that a database import runs before anything live is touched. An input
// that starts with SQLite's header is the file itself; any other input is SQL, run into a new
// database whose file is then checked, so that schemas and rows of every shape reach the check
// and not only byte-damaged files. The check must give a business or refuse with a sentence
// (a Refusal, answered 400), never throw anything else (answered 500) or crash.
#include "backup/backup_check.h"
#include "core/refusal.h"
#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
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

// Stops SQL that would run for ever (a recursive query without an end) after this many
// thousand steps of SQLite's machine.
constexpr int kMaxThousandSteps = 10000;
// Keeps texts and blobs small enough that a file of a few of them stays cheap to check.
constexpr int kMaxValueBytes = 1 << 20;

int stopWhenLong(void* steps) {
    return ++*static_cast<int*>(steps) > kMaxThousandSteps;
}

// Runs the SQL into a new database file. It may not attach or write other files: with no
// database attachable, neither ATTACH nor VACUUM INTO can reach beyond this one.
void runInto(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    int steps = 0;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        sqlite3_progress_handler(db, 1000, stopWhenLong, &steps);
        // Only the file's final content matters: no journal, no waiting for the disk.
        sqlite3_exec(db, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFolder folder("brisklane-fuzz-import-");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fs::path file = folder.path() / "backup.db";
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        fs::remove(file.string() + suffix);
    if (input.starts_with(kSqliteHeader))
        writeFile(file, input);
    else
        runInto(file, std::string(input));
    try {
        brisklane::server::backup::prepareBackup(file, kPageSize);
    } catch (const brisklane::server::Refusal&) {
    } catch (const std::exception& e) {
        std::fprintf(stderr, "The import check threw: %s\n", e.what());
        std::abort();
    }
    return 0;
}

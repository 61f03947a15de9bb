/*
 * Exports the live SQLite file as bytes and replaces it from such bytes. Both directions work
 * through a scratch file beside the live one. An import stages the bytes, has prepareBackup()
 * check and migrate them, adds the live revocations and only then swaps the contents, so a refusal
 * before the swap leaves the live data as it was.
 */
#include "backup/database_backup.h"

#include "backup/backup_check.h"
#include "backup/scratch_file.h"
#include "core/clock.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/sqlite_file.h"
#include "db/transaction.h"

#include <ctime>
#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>

namespace brisklane::server::backup {

namespace {

// Called first by both entry points, so a shared database is refused before a scratch file is
// made.
const std::filesystem::path& liveFile(db::Database& db) {
    if (!db.sqliteFile())
        throw Refusal(RefusalKind::Conflict,
                      "Backups of a shared database are made with the database's own tools.");
    return *db.sqliteFile();
}

// The live file's page size, which prepareBackup() gives the staged file.
int pageSizeOf(db::Database& db) {
    auto sql = db.lease();
    int pageSize = 0;
    *sql << "PRAGMA page_size", soci::into(pageSize);
    return pageSize;
}

// A token signed out here, or ended by its account's deactivation, must stay refused when the
// imported data has its account too.
void carryRevocations(db::Database& db, const std::filesystem::path& staging) {
    // Held to the end, since both loops fetch live rows while writing to the staged file.
    auto live = db.lease();
    const std::string now = isoNow();
    // Expired tokens are left behind: verify() refuses them by their expiry.
    soci::rowset<soci::row> rows =
        (live->prepare << "SELECT token_id, account_id, expires_at FROM revoked_tokens WHERE "
                          "expires_at > :now",
         soci::use(now));
    // The staged file must already be migrated, or these tables and columns may not exist.
    soci::session target(soci::sqlite3, "db=\"" + staging.string() + "\" timeout=5");
    soci::transaction tx(target);
    for (const auto& row : rows) {
        const auto token = row.get<std::string>(0);
        const auto account = row.get<std::string>(1);
        const auto expires = row.get<std::string>(2);
        target << "INSERT OR IGNORE INTO revoked_tokens (token_id, account_id, expires_at) "
                  "VALUES (:t, :a, :e)",
            soci::use(token), soci::use(account), soci::use(expires);
    }
    std::string accountId;
    int generation = 0;
    soci::statement generations =
        (live->prepare << "SELECT id, token_generation FROM accounts WHERE token_generation > 0",
         soci::into(accountId), soci::into(generation));
    generations.execute();
    // Generations only go up: live 3 over imported 1 gives 3, while live 1 leaves an imported 4
    // alone. An account the backup lacks matches no row.
    while (generations.fetch())
        target << "UPDATE accounts SET token_generation = :g WHERE id = :id AND "
                  "token_generation < :below",
            soci::use(generation), soci::use(accountId), soci::use(generation);
    tx.commit();
}

// "<file>.before-import-20261215-213000".
std::filesystem::path safetyCopyOf(const std::filesystem::path& live) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // Eight digits, a dash, six digits and the terminator: exactly 16.
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return live.string() + ".before-import-" + stamp;
}

} // namespace

std::string exportDatabase(db::Database& db, const activity::Actor& actor) {
    const ScratchFile copy(liveFile(db), "export");
    {
        auto sql = db.lease();
        db::snapshotToFile(*sql, copy.path());
    }
    std::string bytes = copy.read();
    // Logged after the snapshot, so the exported file does not hold the entry for its own export.
    db::WriteTransaction tx(db);
    activity::appendActivity(*tx, actor, "DATABASE_EXPORT",
                             std::to_string(bytes.size()) + " bytes");
    tx.commit();
    return bytes;
}

ImportOutcome importDatabase(db::Database& db, const activity::Actor& actor,
                             std::string_view bytes) {
    const auto& live = liveFile(db);
    const ScratchFile staging(live, "import");
    staging.write(bytes);
    ImportOutcome outcome;
    outcome.businessId = prepareBackup(staging.path(), pageSizeOf(db));
    carryRevocations(db, staging.path());
    outcome.safetyCopy = db.replaceContents(staging.path(), safetyCopyOf(live)).filename().string();

    // The log now belongs to the imported business, whose id may differ from the one the actor
    // signed in under.
    auto importer = actor;
    importer.tenantId = outcome.businessId;
    db::WriteTransaction tx(db);
    activity::appendActivity(*tx, importer, "DATABASE_IMPORT",
                             std::to_string(bytes.size()) +
                                 " bytes; the previous data was kept as " + outcome.safetyCopy);
    tx.commit();
    return outcome;
}

} // namespace brisklane::server::backup

/*
 * Runs the sync-key command: the arguments are checked first, then the database is opened and its
 * schema checked, and one of three helpers does the work through the sync_keys functions. Results
 * go to standard output, while errors and notes go to standard error. The helpers return the exit
 * code: 0 when done, 1 on failure, and 2 for wrong usage.
 */
#include "sync/sync_key_command.h"

#include "db/database.h"
#include "db/migrations.h"
#include "sync/sync_keys.h"

#include <cstdio>
#include <soci/soci.h>

namespace brisklane::server::sync {

namespace {

int syncKeyUsage() {
    std::fprintf(stderr,
                 "usage: brisklane-server sync-key add BUSINESS_ID | list | remove BUSINESS_ID\n");
    return 2;
}

// The key goes alone to standard output, so that a script can take it; the note to the screen.
int addKey(soci::session& sql, const std::string& businessId) {
    // Throws when the business already has a key, before anything is printed, so a script then
    // finds standard output empty.
    const std::string key = addSyncKey(sql, businessId);
    std::fprintf(stderr,
                 "The sync key of business %s follows. Start that business's till with it as "
                 "CLOUD_SYNC_KEY; it is not kept here and cannot be shown again.\n",
                 businessId.c_str());
    std::printf("%s\n", key.c_str());
    return 0;
}

int listKeys(soci::session& sql) {
    const auto entries = syncKeys(sql);
    if (entries.empty())
        std::printf("No business has a sync key.\n");
    for (const auto& entry : entries)
        std::printf("%s  made %s\n", entry.businessId.c_str(), entry.createdAt.c_str());
    return 0;
}

int removeKey(soci::session& sql, const std::string& businessId) {
    // Nothing to remove counts as a failure, so a mistyped id does not pass for a success.
    if (!removeSyncKey(sql, businessId)) {
        std::fprintf(stderr, "sync-key: business %s has no sync key.\n", businessId.c_str());
        return 1;
    }
    std::printf("Removed the sync key of business %s: its copies are refused until it is given a "
                "new one with `brisklane-server sync-key add %s`.\n",
                businessId.c_str(), businessId.c_str());
    return 0;
}

} // namespace

int runSyncKeyCommand(const std::string& databaseUrl, const std::vector<std::string>& args) {
    // add and remove need exactly one id and list takes none: "add" alone or "list X" gets the
    // usage text, even when no database is set.
    const bool named = args.size() == 2 && (args[0] == "add" || args[0] == "remove");
    if (!named && !(args.size() == 1 && args[0] == "list"))
        return syncKeyUsage();
    if (databaseUrl.empty()) {
        std::fprintf(stderr, "sync-key: DATABASE_URL is not set.\n");
        return 1;
    }
    // The soci_error handler must stay ahead of the std::exception one, which would otherwise
    // catch it too and print the full text.
    try {
        const auto sql = db::openSession(databaseUrl);
        // Checked before the helpers run, since they query tables that an outdated schema may
        // lack.
        db::requireCurrentSchema(*sql);
        if (args[0] == "add")
            return addKey(*sql, args[1]);
        if (args[0] == "remove")
            return removeKey(*sql, args[1]);
        // Only list can be left here, as the check at the top let no other word through.
        return listKeys(*sql);
    } catch (const soci::soci_error& e) {
        // Only the database's own message: SOCI's full text repeats the bound values.
        std::fprintf(stderr, "sync-key: %s\n", e.get_error_message().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sync-key: %s\n", e.what());
        return 1;
    }
}

} // namespace brisklane::server::sync

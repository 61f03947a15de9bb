#pragma once

#include "activity/activity_chain.h"
#include "core/json.h"
#include "db/fwd.h"
#include "db/values.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::db {
class PreparedStatement;
}

namespace brisklane::server::activity {

/// Who did something, from which till.
struct Actor {
    std::string tenantId;
    std::optional<std::string> accountId; // none for a sign-in attempt on an unknown e-mail
    std::string name;
    std::optional<std::string> terminalId;
};

/// Activity metadata stays short however long a name is: each name in it is clipped to this.
inline constexpr std::size_t kMetadataBytes = 200;

/// Appends one entry; call inside the transaction of the change it records. On SQLite it is
/// sealed to the one before it at once, on PostgreSQL by the service after the transaction ends.
/// action is upper-case words ("LOGIN", "SETTINGS_UPDATE"); metadata a short text, never a
/// password, token or image.
void appendActivity(soci::session& sql, const Actor& actor, const std::string& action,
                    const std::optional<std::string>& metadata);

/// What an entry records, before it takes its place in the chain.
struct EntryText {
    std::string action;
    std::optional<std::string> metadata;
};

/// appendActivity for several entries at once, in their order, in one statement.
void appendActivities(soci::session& sql, const Actor& actor, const std::vector<EntryText>& texts);

/// An entry as it goes in, with its nullable columns ready to bind: sealed to the one before it
/// on SQLite; on PostgreSQL without seq or seal, which the database and the sealer give it.
struct SealedEntry {
    StoredEntry entry;
    std::optional<std::string> hash;
    db::NullableText actorId, terminalId, metadata;
};

/// The actor's entries, in order, each sealed to the one before it from `head` (chainHead()),
/// or left for the sealer when the head says so.
std::vector<SealedEntry> sealEntries(const ChainHead& head, const Actor& actor,
                                     const std::vector<EntryText>& texts);

/// "INSERT INTO activity_log … VALUES …" for the entries, its placeholders named from
/// `prefix`; bindEntries() binds them.
std::string entriesInsert(const std::vector<SealedEntry>& entries, const std::string& prefix);
void bindEntries(db::PreparedStatement& st, std::vector<SealedEntry>& entries);

struct ActivityFilter {
    std::string actorName; // case-insensitive substring; empty matches all
    std::string action;    // case-insensitive substring; empty matches all
    int limit = 500;
};

/// The business's entries, newest first, as ActivityLogEntry objects.
Json listActivity(soci::session& sql, const std::string& tenantId, const ActivityFilter& filter);

} // namespace brisklane::server::activity

#pragma once

#include "db/fwd.h"

#include <optional>
#include <string>

namespace brisklane::server::activity {

/// One stored entry of the activity log, every field the chain seals.
struct StoredEntry {
    std::string id;
    long long seq = 0;
    std::string tenantId;
    std::optional<std::string> actorId;
    std::string actorName;
    std::string action;
    std::optional<std::string> terminalId;
    std::optional<std::string> metadata;
    std::string createdAt;
};

/// The entry's seal: SHA-256 (hex) over the previous entry's seal and the entry's own fields.
/// Each field goes in with its length, so no two different entries give the same text.
std::string entryHash(const std::string& previousHash, const StoredEntry& entry);

/// Where the next entry joins the chain.
struct ChainHead {
    long long nextSeq = 0;
    std::string lastHash; // the newest entry's seal; empty before the first sealed one
    /// On PostgreSQL: entries go in unsealed, their seqs from the database, and the service's
    /// ChainSealer seals them once their transactions have ended.
    bool sealedLater = false;
};

/// Where this transaction's entries join the chain. SQLite's writer runs alone, so it reads the
/// head and seals its entries itself; PostgreSQL's writers run side by side and leave the
/// sealing for later, with no round trip here.
ChainHead chainHead(soci::session& sql);

/// What walking the chain found.
struct ChainCheck {
    long long checked = 0;  // sealed entries that matched
    long long unsealed = 0; // entries written before the log was sealed, which must come first
    long long waiting = 0;  // PostgreSQL: committed entries after the sealed ones, not sealed yet
    std::optional<StoredEntry> broken; // the first entry whose seal does not match, if any
};

/// Walks the log oldest first and recomputes every seal.
ChainCheck verifyChain(soci::session& sql);
/// The same on the database at DATABASE_URL `url`.
ChainCheck verifyChain(const std::string& url);

} // namespace brisklane::server::activity

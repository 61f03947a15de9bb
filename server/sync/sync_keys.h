#pragma once

#include "db/fwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace brisklane::server::sync {

/// A business that may send cloud copies, and when its key was made; never the key.
struct SyncKeyEntry {
    std::string businessId;
    std::string createdAt;
};

/// Makes a new random key for the business, keeps only its hash, and gives the key, which
/// nothing can show again. Refuses (Conflict) a business that has a key already and (BadInput)
/// a text that is not a business's id.
std::string addSyncKey(soci::session& sql, const std::string& businessId);

/// Keeps the hash of the given key as the business's key, with addSyncKey's refusals and
/// (BadInput) a key shorter than 32 characters.
void keepSyncKey(soci::session& sql, const std::string& businessId, std::string_view key);

/// Forgets the business's key; false when it had none. Refuses (BadInput) what addSyncKey
/// would refuse as an id.
bool removeSyncKey(soci::session& sql, const std::string& businessId);

/// Every business with a key, in the order of their ids.
std::vector<SyncKeyEntry> syncKeys(soci::session& sql);

/// Whether any business has a key: a service receives cloud copies only then.
bool anySyncKey(soci::session& sql);

/// Whether the key is the business's, compared in constant time.
bool isSyncKeyOf(soci::session& sql, const std::string& businessId, std::string_view key);

} // namespace brisklane::server::sync

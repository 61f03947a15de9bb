#pragma once

#include "db/fwd.h"

#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace brisklane::server::auth {

/// The signed-out tokens that have not expired yet, in memory: loaded from the revoked_tokens
/// table at start, added to by every sign-out of this process. Expiries are ISO 8601 UTC texts
/// as the table keeps them; texts of that one format order as their times do.
class RevokedTokens {
public:
    /// Starts from the revocations recorded in the database that are unexpired at `now`.
    RevokedTokens(soci::session& sql, const std::string& now);

    bool contains(const std::string& tokenId) const;
    /// Also forgets the revocations expired by `now`: their tokens are refused anyway.
    void add(const std::string& tokenId, const std::string& expiresAt, const std::string& now);

private:
    mutable std::shared_mutex m_mutex;
    std::unordered_map<std::string, std::string> m_expiresAt; // by token id
};

} // namespace brisklane::server::auth

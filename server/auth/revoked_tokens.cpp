/*
 * Holds revoked token ids with their expiry, filled from the table at construction and read under
 * a shared lock afterwards. Expiries are compared as text, so callers must pass times in the
 * table's format.
 */
#include "auth/revoked_tokens.h"

#include <mutex>
#include <soci/soci.h>

namespace brisklane::server::auth {

RevokedTokens::RevokedTokens(soci::session& sql, const std::string& now) {
    std::string tokenId, expiresAt;
    soci::statement st =
        (sql.prepare << "SELECT token_id, expires_at FROM revoked_tokens WHERE expires_at >= :now",
         soci::use(now), soci::into(tokenId), soci::into(expiresAt));
    st.execute();
    while (st.fetch())
        m_expiresAt.emplace(tokenId, expiresAt);
}

bool RevokedTokens::contains(const std::string& tokenId) const {
    const std::shared_lock lock(m_mutex);
    return m_expiresAt.contains(tokenId);
}

void RevokedTokens::add(const std::string& tokenId, const std::string& expiresAt,
                        const std::string& now) {
    const std::unique_lock lock(m_mutex);
    // An entry expiring exactly at now is kept, matching the >= of the loading query. Purging here
    // keeps the map from growing with every sign-out.
    std::erase_if(m_expiresAt, [&now](const auto& entry) { return entry.second < now; });
    m_expiresAt.insert_or_assign(tokenId, expiresAt);
}

} // namespace brisklane::server::auth

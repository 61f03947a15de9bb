/*
 * Remembers the last use of each token under one mutex and tells whether a tenant has a token used
 * within the window. Stale entries are dropped only while anyActive scans.
 */
#include "auth/presence.h"

namespace brisklane::server::auth {

Presence::Presence(Clock::duration window)
    : m_window(window) {}

void Presence::touch(const std::string& tenantId, const std::string& tokenId,
                     Clock::time_point now) {
    const std::lock_guard lock(m_mutex);
    m_lastUse.insert_or_assign(tokenId, Use{tenantId, now});
}

void Presence::forget(const std::string& tokenId) {
    const std::lock_guard lock(m_mutex);
    m_lastUse.erase(tokenId);
}

bool Presence::anyActive(const std::string& tenantId, Clock::time_point now) {
    const std::lock_guard lock(m_mutex);
    bool active = false;
    for (auto it = m_lastUse.begin(); it != m_lastUse.end();) {
        // With a five-minute window, a use 4:59 ago still counts and one exactly 5:00 ago is
        // dropped.
        if (now - it->second.at >= m_window) {
            it = m_lastUse.erase(it);
            continue;
        }
        // The loop runs on after a match so that stale tokens of every tenant are removed.
        active = active || it->second.tenantId == tenantId;
        ++it;
    }
    return active;
}

} // namespace brisklane::server::auth

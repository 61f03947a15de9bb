/*
 * Keeps a failure count and the time of the last counted attempt for each pair, in one map under
 * one mutex. admit drops an outdated entry, then either returns the remaining wait or records the
 * attempt; succeeded erases the entry. The private helpers take no lock themselves.
 */
#include "auth/sign_in_throttle.h"

#include "auth/account_rules.h"
#include "core/text.h"

#include <algorithm>

namespace brisklane::server::auth {

namespace {

// No account has a longer e-mail; a longer text must not make a pair cost more memory.
std::string pairKey(const std::string& email, const std::string& address) {
    return address + ' ' + clipped(email, kMaxEmailBytes);
}

} // namespace

SignInThrottle::SignInThrottle(Limits limits)
    : m_limits(limits) {}

// With the default limits 4 failures give no wait, 5 give 30 s, 6 give 1 minute; 10 would give 16
// minutes and are cut to 15. Doubling stops at the longest wait, so a huge count cannot overflow
// it.
SignInThrottle::Clock::duration SignInThrottle::waitAfter(std::size_t failures) const {
    if (failures < m_limits.freeFailures)
        return Clock::duration::zero();
    auto wait = m_limits.firstWait;
    for (std::size_t i = m_limits.freeFailures; i < failures && wait < m_limits.longestWait; ++i)
        wait *= 2;
    return std::min(wait, m_limits.longestWait);
}

SignInThrottle::Clock::time_point SignInThrottle::forgottenAt(const Failures& failures) const {
    return failures.last + waitAfter(failures.count) + m_limits.memory;
}

// Runs before the new pair is inserted, so that pair cannot be the one evicted. The map is scanned
// only when it is full.
void SignInThrottle::makeRoom(Clock::time_point now) {
    if (m_pairs.size() < m_limits.maxPairs)
        return;
    std::erase_if(m_pairs, [&](const auto& pair) { return now >= forgottenAt(pair.second); });
    if (m_pairs.size() < m_limits.maxPairs)
        return;
    // The pair that would be forgotten first: a long wait earned by many guesses stays.
    m_pairs.erase(std::ranges::min_element(
        m_pairs, {}, [this](const auto& pair) { return forgottenAt(pair.second); }));
}

SignInThrottle::Clock::duration
SignInThrottle::admit(const std::string& email, const std::string& address, Clock::time_point now) {
    const std::string key = pairKey(email, address);
    const std::lock_guard lock(m_mutex);
    auto it = m_pairs.find(key);
    if (it != m_pairs.end() && now >= forgottenAt(it->second)) {
        m_pairs.erase(it);
        it = m_pairs.end();
    }
    if (it == m_pairs.end()) {
        makeRoom(now);
        it = m_pairs.emplace(key, Failures{}).first;
    }
    Failures& failures = it->second;
    if (failures.count > 0) {
        const auto readyAt = failures.last + waitAfter(failures.count);
        if (now < readyAt)
            return readyAt - now;
    }
    // Reached only by admitted attempts: one turned away above changes neither count nor time, so
    // retrying early does not lengthen the wait.
    ++failures.count;
    failures.last = now;
    return Clock::duration::zero();
}

void SignInThrottle::succeeded(const std::string& email, const std::string& address) {
    const std::lock_guard lock(m_mutex);
    m_pairs.erase(pairKey(email, address));
}

std::size_t SignInThrottle::pairsRemembered() const {
    const std::lock_guard lock(m_mutex);
    return m_pairs.size();
}

} // namespace brisklane::server::auth

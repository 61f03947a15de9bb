/*
 * Counts recent sign-in failures per e-mail in a sliding window, under one mutex. isBlocked only
 * asks; recordFailure adds, and clear wipes the count after a successful sign-in.
 */
#include "auth/sign_in_throttle.h"

#include <iterator>

namespace brisklane::server::auth {

SignInThrottle::SignInThrottle(std::size_t maxFailures, Clock::duration window)
    : m_maxFailures(maxFailures)
    , m_window(window) {}

void SignInThrottle::forgetOld(std::deque<Clock::time_point>& failures,
                               Clock::time_point now) const {
    // New failures go to the back, so old ones are taken from the front until one lies within the
    // window.
    while (!failures.empty() && now - failures.front() >= m_window)
        failures.pop_front();
}

bool SignInThrottle::isBlocked(const std::string& email, Clock::time_point now) {
    const std::lock_guard lock(m_mutex);
    const auto it = m_failures.find(email);
    if (it == m_failures.end())
        return false;
    forgetOld(it->second, now);
    // With a limit of 3, two recent failures still let an attempt through and the third blocks the
    // next. The block lifts once enough failures age out of the window.
    return it->second.size() >= m_maxFailures;
}

void SignInThrottle::recordFailure(const std::string& email, Clock::time_point now) {
    const std::lock_guard lock(m_mutex);
    // Drop e-mails whose failures have all left the window, so guessed e-mails do not pile up.
    for (auto it = m_failures.begin(); it != m_failures.end();) {
        forgetOld(it->second, now);
        it = it->second.empty() ? m_failures.erase(it) : std::next(it);
    }
    m_failures[email].push_back(now);
}

void SignInThrottle::clear(const std::string& email) {
    const std::lock_guard lock(m_mutex);
    m_failures.erase(email);
}

} // namespace brisklane::server::auth

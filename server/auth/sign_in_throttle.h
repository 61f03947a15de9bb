#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace brisklane::server::auth {

/// Counts failed sign-ins per e-mail: after maxFailures within the window, that e-mail is
/// blocked until the oldest of them leaves the window. Kept in memory: a restart forgets it.
class SignInThrottle {
public:
    using Clock = std::chrono::steady_clock;

    explicit SignInThrottle(std::size_t maxFailures = 5,
                            Clock::duration window = std::chrono::minutes(15));

    bool isBlocked(const std::string& email, Clock::time_point now);
    void recordFailure(const std::string& email, Clock::time_point now);
    void clear(const std::string& email);

private:
    void forgetOld(std::deque<Clock::time_point>& failures, Clock::time_point now) const;

    std::size_t m_maxFailures;
    Clock::duration m_window;
    std::mutex m_mutex;
    std::unordered_map<std::string, std::deque<Clock::time_point>> m_failures;
};

} // namespace brisklane::server::auth

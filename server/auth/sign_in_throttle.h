#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace brisklane::server::auth {

/// Slows down failed sign-ins per e-mail and client address together, so that guesses from one
/// address never keep the account's owner out from another. The first few failures cost nothing;
/// after them each attempt of that pair waits, from the last failure, twice as long as the one
/// before, up to a longest wait. A pair is forgotten once it stays quiet for a while after its
/// wait; the oldest go first when too many pairs are remembered. Kept in memory: a restart
/// forgets it.
class SignInThrottle {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        std::size_t freeFailures;
        Clock::duration firstWait;
        Clock::duration longestWait;
        /// How long a pair stays remembered after its wait ended.
        Clock::duration memory;
        std::size_t maxPairs;
    };
    /// Five free failures, then 30 s, 1, 2, 4, 8 and 15 minutes; remembered 15 minutes after the
    /// wait; at most 10,000 pairs (a few megabytes).
    static constexpr Limits kDefaultLimits{5, std::chrono::seconds(30), std::chrono::minutes(15),
                                           std::chrono::minutes(15), 10'000};

    explicit SignInThrottle(Limits limits = kDefaultLimits);

    /// Lets an attempt of this e-mail from this address go ahead and counts it as failed until
    /// succeeded() says otherwise, so that guesses sent at once cannot all slip in before the
    /// first fails. Gives how long the pair must still wait instead: zero when it went ahead.
    Clock::duration admit(const std::string& email, const std::string& address,
                          Clock::time_point now);
    /// The pair signed in: its failures are forgotten.
    void succeeded(const std::string& email, const std::string& address);
    std::size_t pairsRemembered() const;

private:
    struct Failures {
        std::size_t count = 0;
        Clock::time_point last;
    };

    Clock::duration waitAfter(std::size_t failures) const;
    Clock::time_point forgottenAt(const Failures& failures) const;
    void makeRoom(Clock::time_point now);

    Limits m_limits;
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Failures> m_pairs; // by address, blank, e-mail
};

} // namespace brisklane::server::auth

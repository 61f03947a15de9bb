// The waits of sign-in throttling and the window of super admin presence, with explicit clocks.

#include "auth/presence.h"
#include "auth/sign_in_throttle.h"

#include <gtest/gtest.h>
#include <vector>

using namespace brisklane::server::auth;
using namespace std::chrono_literals;

namespace {

constexpr auto kGoesAhead = SignInThrottle::Clock::duration::zero();
const auto t0 = SignInThrottle::Clock::time_point{} + 1h;

// `count` failed attempts of the pair at `at`, each of which must go ahead.
void fail(SignInThrottle& throttle, const std::string& email, const std::string& address, int count,
          SignInThrottle::Clock::time_point at) {
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(throttle.admit(email, address, at), kGoesAhead) << email << " " << i;
}

} // namespace

TEST(SignInThrottle, AfterFiveFreeFailuresAPairWaitsTwiceAsLongEachTimeUpToFifteenMinutes) {
    SignInThrottle throttle;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(throttle.admit("a@x", "10.0.0.1", t0 + i * 1s), kGoesAhead) << i;
    // The fifth failure makes this pair wait 30 s from it, even with the right password; the
    // same e-mail from another address and another e-mail from this one go ahead.
    EXPECT_EQ(throttle.admit("a@x", "10.0.0.1", t0 + 14s), 20s);
    EXPECT_EQ(throttle.admit("a@x", "10.0.0.2", t0 + 14s), kGoesAhead);
    EXPECT_EQ(throttle.admit("b@x", "10.0.0.1", t0 + 14s), kGoesAhead);

    const std::vector<SignInThrottle::Clock::duration> waits = {30s,  60s,   2min, 4min,
                                                                8min, 15min, 15min};
    auto last = t0 + 4s;
    for (const auto wait : waits) {
        EXPECT_EQ(throttle.admit("a@x", "10.0.0.1", last + wait - 1s), 1s);
        last += wait;
        EXPECT_EQ(throttle.admit("a@x", "10.0.0.1", last), kGoesAhead);
    }
}

TEST(SignInThrottle, ASignInOrAQuietSpellAfterTheWaitStartsThePairAfresh) {
    SignInThrottle throttle;
    fail(throttle, "a@x", "10.0.0.1", 5, t0);
    throttle.succeeded("a@x", "10.0.0.1");
    fail(throttle, "a@x", "10.0.0.1", 5, t0);
    EXPECT_EQ(throttle.admit("a@x", "10.0.0.1", t0), 30s);

    // Fifteen minutes after its 30 s wait a pair is forgotten: five more go ahead.
    fail(throttle, "b@x", "10.0.0.1", 5, t0);
    fail(throttle, "b@x", "10.0.0.1", 5, t0 + 30s + 15min);
    // A second sooner it is not: its next failure earns the next wait.
    fail(throttle, "c@x", "10.0.0.1", 5, t0);
    fail(throttle, "c@x", "10.0.0.1", 1, t0 + 30s + 15min - 1s);
    EXPECT_EQ(throttle.admit("c@x", "10.0.0.1", t0 + 30s + 15min - 1s), 60s);

    // Failures further apart than that never make a pair wait.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(throttle.admit("d@x", "10.0.0.1", t0 + i * 16min), kGoesAhead) << i;
}

TEST(SignInThrottle, RemembersABoundedNumberOfPairsAndKeepsTheLongestWaits) {
    SignInThrottle throttle({5, 30s, 15min, 15min, 100});
    fail(throttle, "owner@x", "10.0.0.9", 5, t0);
    fail(throttle, "owner@x", "10.0.0.9", 1, t0 + 30s);
    // The guesser tries a thousand other e-mails, hoping to push its own wait out.
    for (int i = 0; i < 1000; ++i)
        throttle.admit("guess" + std::to_string(i) + "@x", "10.0.0.9", t0 + 31s);
    EXPECT_LE(throttle.pairsRemembered(), 100u);
    EXPECT_EQ(throttle.admit("owner@x", "10.0.0.9", t0 + 31s), 59s);
}

TEST(Presence, CountsUseWithinFiveMinutesPerBusinessAndForgetsSignedOutTokens) {
    Presence presence(5min);
    const auto t0 = Presence::Clock::time_point{} + 1h;
    EXPECT_FALSE(presence.anyActive("shop", t0));
    presence.touch("shop", "token-1", t0);
    EXPECT_TRUE(presence.anyActive("shop", t0 + 4min + 59s));
    EXPECT_FALSE(presence.anyActive("other-shop", t0));
    EXPECT_FALSE(presence.anyActive("shop", t0 + 5min));

    presence.touch("shop", "token-1", t0 + 10min);
    presence.touch("shop", "token-2", t0 + 10min);
    // Tokens count separately: the business stays active through token-2 until that is forgotten
    // too.
    presence.forget("token-1");
    EXPECT_TRUE(presence.anyActive("shop", t0 + 11min));
    presence.forget("token-2");
    EXPECT_FALSE(presence.anyActive("shop", t0 + 11min));
}

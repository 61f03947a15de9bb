// The time windows of sign-in throttling and super admin presence, with explicit clocks.

#include "auth/presence.h"
#include "auth/sign_in_throttle.h"

#include <gtest/gtest.h>

using namespace brisklane::server::auth;
using namespace std::chrono_literals;

// Feeds hand-made times to the sign-in throttle and the presence record, so minutes pass without
// waiting. Both keep recent events under a key and ignore those that have reached the window's
// full length. Recording comes first, then a question about a given moment.
TEST(SignInThrottle, BlocksAfterFiveFailuresWithinTheWindowUntilTheOldestLeavesIt) {
    SignInThrottle throttle(5, 15min);
    const auto t0 = SignInThrottle::Clock::time_point{} + 1h;
    for (int i = 0; i < 4; ++i)
        throttle.recordFailure("a@x", t0 + i * 1min);
    EXPECT_FALSE(throttle.isBlocked("a@x", t0 + 4min));
    throttle.recordFailure("a@x", t0 + 4min);
    EXPECT_TRUE(throttle.isBlocked("a@x", t0 + 4min));
    EXPECT_FALSE(throttle.isBlocked("b@x", t0 + 4min));
    EXPECT_TRUE(throttle.isBlocked("a@x", t0 + 14min + 59s));
    EXPECT_FALSE(throttle.isBlocked("a@x", t0 + 15min)); // the first failure has left the window

    // The failures at minutes 1 to 4 still count, so this one makes five again.
    throttle.recordFailure("a@x", t0 + 15min);
    EXPECT_TRUE(throttle.isBlocked("a@x", t0 + 15min));
    throttle.clear("a@x");
    EXPECT_FALSE(throttle.isBlocked("a@x", t0 + 15min));
}

TEST(SignInThrottle, FailuresSpreadWiderThanTheWindowNeverBlock) {
    SignInThrottle throttle(5, 15min);
    const auto t0 = SignInThrottle::Clock::time_point{} + 1h;
    // At four-minute steps a 15-minute window holds at most four failures, 0, 4, 8 and 12 minutes
    // old; the fifth is 16 minutes old.
    for (int i = 0; i < 20; ++i) {
        throttle.recordFailure("a@x", t0 + i * 4min);
        EXPECT_FALSE(throttle.isBlocked("a@x", t0 + i * 4min)) << i;
    }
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

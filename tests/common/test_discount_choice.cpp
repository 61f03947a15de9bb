// The choice of a sale's automatic discount, which the till's offline receipt and the service's
// sale both make: the cashier's discount first, then the rule that takes the most off.

#include "common/discount_choice.h"

#include <gtest/gtest.h>

using brisklane::chooseDiscount;
using brisklane::SpendThresholdRule;
using Kind = SpendThresholdRule::Kind;

TEST(DiscountChoice, TheCashiersDiscountOrElseTheRuleThatTakesTheMostOff) {
    // An empty expectedRule means that no rule is credited, either because the cashier gave the
    // discount or because nothing was taken off.
    struct Case {
        const char* label;
        std::vector<SpendThresholdRule> rules;
        double cashierDiscount;
        double subtotal;
        double expectedAmount;
        std::optional<std::string> expectedRule;
    };
    // The last two values are the size of the discount and the minimum spend. On 400 the five
    // percent give 20 and beat the flat 10.
    const SpendThresholdRule tenOff{"Ten off", Kind::Flat, 10, 100};
    const SpendThresholdRule fivePercent{"Five percent", Kind::Percent, 5, 100};
    // The order of the rules matters for a tie: two rules worth 10 each credit the first one. For
    // the rounding row, 7.5 percent of 7 is 0.525, which becomes 0.53; 0.01 percent of 0.1 rounds
    // to zero, so that rule is not named.
    const std::vector<Case> cases = {
        {"no rules", {}, 0, 400, 0, std::nullopt},
        {"the larger of two wins", {tenOff, fivePercent}, 0, 400, 20, "Five percent"},
        {"the first listed wins a tie",
         {tenOff, {"Also ten", Kind::Flat, 10, 0}},
         0,
         400,
         10,
         "Ten off"},
        {"a minimum spend reached exactly counts", {tenOff}, 0, 100, 10, "Ten off"},
        {"a minimum spend above the subtotal does not", {tenOff}, 0, 99.99, 0, std::nullopt},
        {"a cashier's discount turns the rules off", {tenOff}, 5, 400, 5, std::nullopt},
        {"a cashier's discount may exceed the subtotal", {}, 500, 400, 500, std::nullopt},
        {"a flat rule never takes more than the subtotal",
         {{"Huge", Kind::Flat, 500, 0}},
         0,
         400,
         400,
         "Huge"},
        {"a percentage is rounded to the cent, halves away from zero",
         {{"Seven and a half", Kind::Percent, 7.5, 0}},
         0,
         7,
         0.53,
         "Seven and a half"},
        {"a rule of nothing off gives no rule",
         {{"Zero", Kind::Percent, 0.01, 0}},
         0,
         0.1,
         0,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto chosen = chooseDiscount(c.cashierDiscount, c.subtotal, c.rules);
        // The comparison is exact, so the amount must be the very double nearest to 0.53, not a
        // value close to it.
        EXPECT_EQ(chosen.amount, c.expectedAmount) << c.label;
        EXPECT_EQ(chosen.ruleName, c.expectedRule) << c.label;
    }
}

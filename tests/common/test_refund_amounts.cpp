// The refund arithmetic's own guarantees: a refund never outgrows what is left of the sale, and
// its split over lines adds up to it in whole cents. The refunds of real sales are proved
// against the service in tests/server/test_returns.cpp.

#include "common/refund_amounts.h"

#include <gtest/gtest.h>

using brisklane::computeRefund;
using brisklane::RefundBasis;
using brisklane::splitRefund;

TEST(RefundAmounts, ARefundIsNeverMoreThanWhatIsLeftOfTheSale) {
    const RefundBasis sale{.subtotal = 100, .total = 107.5, .refundedBefore = 107.49};
    EXPECT_DOUBLE_EQ(computeRefund(sale, 50, false), 0.01);
    EXPECT_DOUBLE_EQ(computeRefund(sale, 50, true), 0.01);
    EXPECT_DOUBLE_EQ(computeRefund({.subtotal = 0, .total = 5, .consumptionCharge = 5}, 0, false),
                     0);
    EXPECT_DOUBLE_EQ(computeRefund({.subtotal = 0, .total = 5, .consumptionCharge = 5}, 0, true),
                     5);
}

TEST(RefundAmounts, TheSplitGivesTheCentsLeftToTheLinesThatLostTheMost) {
    struct Case {
        const char* what;
        double refund;
        std::vector<double> values, quantities;
        std::vector<double> lines;
    };
    const std::vector<Case> cases{
        {"even shares, the earlier lines first", 29.99, {10, 10, 10}, {1, 1, 1}, {10, 10, 9.99}},
        {"in proportion to the goods", 107.5, {100, 900}, {1, 2}, {10.75, 96.75}},
        {"the largest cut-off fraction wins", 1, {1, 2}, {1, 1}, {0.33, 0.67}},
        {"free goods by quantity", 0.05, {0, 0}, {1, 4}, {0.01, 0.04}},
        {"nothing to refund", 0, {5, 5}, {1, 1}, {0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitRefund(c.refund, c.values, c.quantities), c.lines) << c.what;
}

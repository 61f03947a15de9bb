#pragma once

#include <vector>

namespace brisklane {

/// What a sale recorded, which every refund of it is measured against.
struct RefundBasis {
    double subtotal = 0;          // S: the goods before discount, tax and charge
    double total = 0;             // T: what the customer paid
    double consumptionCharge = 0; // C: kept until the last goods come back
    double refundedBefore = 0;    // what the earlier returns of the sale refunded
};

/// The refund of a return whose lines are worth `goodsValue` (Σ unit price × quantity):
/// round2(goodsValue ÷ S × (T − C)), 0 when S is 0, so that the discount and the VAT come back as
/// they were charged. The return that brings back everything still out (`returnsTheRest`)
/// refunds what is left, T − refundedBefore, so that a sale returned in parts refunds to the cent
/// what one whole return would. Never more than what is left.
double computeRefund(const RefundBasis& sale, double goodsValue, bool returnsTheRest);

/// The refund spread over the lines of a return in proportion to their goods values (to their
/// quantities when every value is 0), in whole cents that add up to `refund`: each line gets its
/// share rounded down, and the cents that leaves go one each to the lines whose shares lost the
/// most, the earlier line first among equals.
std::vector<double> splitRefund(double refund, const std::vector<double>& goodsValues,
                                const std::vector<double>& quantities);

} // namespace brisklane

/*
 * Prices a return in two steps: computeRefund sets the amount for the whole return, and
 * splitRefund shares an amount out over the return's lines. The first works in doubles rounded to
 * 2 decimals, the second counts in whole cents, so that the parts can be compared with the refund
 * exactly.
 */
#include "common/refund_amounts.h"

#include "common/sale_amounts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numeric>

namespace brisklane {

double computeRefund(const RefundBasis& sale, double goodsValue, bool returnsTheRest) {
    const double left = round2(sale.total - sale.refundedBefore);
    if (returnsTheRest)
        return left;
    if (sale.subtotal == 0)
        return 0;
    // With S 200, T 198.50 and C 5, goods worth 100 give 100 ÷ 200 × 193.50 = 96.75.
    const double share = round2(goodsValue / sale.subtotal * (sale.total - sale.consumptionCharge));
    return std::min(share, left);
}

std::vector<double> splitRefund(double refund, const std::vector<double>& goodsValues,
                                const std::vector<double>& quantities) {
    const double valueSum = std::accumulate(goodsValues.begin(), goodsValues.end(), 0.0);
    const std::vector<double>& weights = valueSum > 0 ? goodsValues : quantities;
    const double weightSum =
        valueSum > 0 ? valueSum : std::accumulate(weights.begin(), weights.end(), 0.0);
    // Rounded, not truncated: 1.15 × 100 falls just under 115 in a double, and cutting it would
    // lose a cent.
    const auto cents = static_cast<std::int64_t>(std::llround(refund * 100));

    std::vector<std::int64_t> lineCents(weights.size(), 0);
    std::vector<double> lost(weights.size(), 0);
    std::int64_t given = 0;
    for (std::size_t i = 0; i < weights.size() && weightSum > 0; ++i) {
        const double share = static_cast<double>(cents) * (weights[i] / weightSum);
        lineCents[i] = static_cast<std::int64_t>(std::floor(share));
        lost[i] = share - static_cast<double>(lineCents[i]);
        given += lineCents[i];
    }
    std::vector<std::size_t> order(weights.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // 10.00 over three equal lines gives 333 cents each and one left over; the losses tie, the
    // stable sort keeps the lines' order, and the result is 3.34, 3.33, 3.33.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lost[a] > lost[b]; });
    // Shares rounded down leave fewer cents than there are lines, so one pass gives them all.
    for (std::size_t k = 0; given < cents && k < order.size(); ++k, ++given)
        ++lineCents[order[k]];

    std::vector<double> refunds;
    refunds.reserve(lineCents.size());
    for (const auto c : lineCents)
        refunds.push_back(static_cast<double>(c) / 100);
    return refunds;
}

} // namespace brisklane

/*
 * Picks the one discount a sale gets, in a single pass over the rules that keeps the largest
 * amount so far.
 */
#include "common/discount_choice.h"

#include "common/sale_amounts.h"

#include <algorithm>

namespace brisklane {

ChosenDiscount chooseDiscount(double cashierDiscount, double subtotal,
                              const std::vector<SpendThresholdRule>& activeRules) {
    if (cashierDiscount > 0)
        return {cashierDiscount, std::nullopt};
    ChosenDiscount best;
    for (const auto& rule : activeRules) {
        if (rule.minAmount > subtotal)
            continue;
        const double off = rule.kind == SpendThresholdRule::Kind::Percent
                               ? round2(subtotal * rule.value / 100)
                               : rule.value;
        const double amount = std::min(off, subtotal);
        // Strictly greater, so 0 never names a rule; on 50.00, 10% (5.00) holds against a later
        // flat 5.
        if (amount > best.amount)
            best = {amount, rule.name};
    }
    return best;
}

} // namespace brisklane

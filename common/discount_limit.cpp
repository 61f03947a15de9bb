#include "common/discount_limit.h"

#include <cstdio>

namespace brisklane {

bool discountAboveLimit(double discount, double subtotal, double maxPercent) {
    if (maxPercent >= 100 || discount <= 0)
        return false;
    // discount > subtotal × maxPercent ÷ 100, without the division, and with room for the last
    // bit of the product so that a discount at the limit itself passes.
    return discount * 100 > subtotal * maxPercent * (1 + 1e-12);
}

std::string discountLimitText(double maxPercent) {
    // The percentage as the setting reads: 10, 12.5.
    char percent[48];
    std::snprintf(percent, sizeof percent, "%.15g", maxPercent);
    return std::string("Discounts above ") + percent + "% need a manager.";
}

} // namespace brisklane

#include "sales/discount_limit.h"

#include "core/refusal.h"

#include <cstdio>

namespace brisklane::server::sales {

namespace {

// The percentage as the setting reads: 10, 12.5.
std::string percentText(double percent) {
    char text[48];
    std::snprintf(text, sizeof text, "%.15g", percent);
    return text;
}

} // namespace

void requireDiscountAllowed(auth::Role giver, double discount, double subtotal, double maxPercent) {
    if (kUnlimitedDiscountRoles.contains(giver) || maxPercent >= 100 || discount <= 0)
        return;
    // discount > subtotal × maxPercent ÷ 100, without the division, and with room for the last
    // bit of the product so that a discount at the limit itself passes.
    if (discount * 100 > subtotal * maxPercent * (1 + 1e-12))
        throw Refusal(RefusalKind::Forbidden,
                      "Discounts above " + percentText(maxPercent) + "% need a manager.");
}

} // namespace brisklane::server::sales

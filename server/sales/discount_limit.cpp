/*
 * Lets a hand-given discount through when the giver's role is unlimited or the shared limit check
 * accepts it, and otherwise throws Forbidden.
 */
#include "sales/discount_limit.h"

#include "common/discount_limit.h"
#include "core/refusal.h"

namespace brisklane::server::sales {

void requireDiscountAllowed(auth::Role giver, double discount, double subtotal, double maxPercent) {
    if (!kUnlimitedDiscountRoles.contains(giver) &&
        discountAboveLimit(discount, subtotal, maxPercent))
        throw Refusal(RefusalKind::Forbidden, discountLimitText(maxPercent));
}

} // namespace brisklane::server::sales

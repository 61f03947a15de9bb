/*
 * Words the refusal of a hand-given discount: an admin role leaves before any arithmetic, and any
 * other role gets the limit's sentence only above that limit.
 */
#include "models/cashier_discount.h"

#include "common/discount_limit.h"
#include "models/sale_cart.h"
#include "models/staff_roles.h"

namespace brisklane {

std::optional<QString> cashierDiscountRefusal(const SaleCart& cart, const QString& role,
                                              double maxPercent) {
    if (roles::isAdmin(role) || !discountAboveLimit(cart.discount(), cart.subtotal(), maxPercent))
        return std::nullopt;
    return QString::fromStdString(discountLimitText(maxPercent));
}

} // namespace brisklane

#pragma once

#include <QString>
#include <optional>

namespace brisklane {

class SaleCart;

/// The refusal of the cart's discount given by hand, as the service words it ("Discounts above
/// N% need a manager."), when it is more than `maxPercent` of the subtotal and `role` is held to
/// the business's limit (every role but the super admin and the admin); none otherwise.
std::optional<QString> cashierDiscountRefusal(const SaleCart& cart, const QString& role,
                                              double maxPercent);

} // namespace brisklane

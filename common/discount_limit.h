#pragma once

#include <string>

namespace brisklane {

/// Whether a discount given by hand is more than `maxPercent` of the subtotal, as the business's
/// limit for cashiers reads. A limit of 100 or more limits nothing, not even a discount above
/// the subtotal; no discount passes any limit.
bool discountAboveLimit(double discount, double subtotal, double maxPercent);

/// The sentence a discount above the limit is refused with: "Discounts above N% need a manager."
std::string discountLimitText(double maxPercent);

} // namespace brisklane

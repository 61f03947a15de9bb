/*
 * Reads a spend-threshold discount from JSON.
 */
#include "models/discount_rule.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

DiscountRule DiscountRule::fromJson(const Json& json) {
    requireObject(json);
    // A rule that leaves out its type is a percentage, and one that leaves out its state is
    // active; missing amounts become 0.
    return DiscountRule{
        .id = text(json, "id"),
        .name = text(json, "name"),
        .minAmount = realOr(json, "minAmount", 0),
        .discountType = textOr(json, "discountType", QStringLiteral("PERCENT")),
        .discountValue = realOr(json, "discountValue", 0),
        .active = booleanOr(json, "active", true),
    };
}

} // namespace brisklane

/*
 * Reads discount rules from JSON and converts them for the sale's arithmetic. Reading keeps a type
 * as it came, known or not; the choice of what applies is made only in the conversion.
 */
#include "models/discount_rule.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

DiscountRule DiscountRule::fromJson(const Json& json) {
    requireObject(json);
    return DiscountRule{
        .id = text(json, "id"),
        .name = text(json, "name"),
        .minAmount = realOr(json, "minAmount", 0),
        .discountType = textOr(json, "discountType", QStringLiteral("PERCENT")),
        .discountValue = realOr(json, "discountValue", 0),
        .active = booleanOr(json, "active", true),
    };
}

std::vector<SpendThresholdRule> spendThresholdRules(const QList<DiscountRule>& rules) {
    std::vector<SpendThresholdRule> applied;
    for (const DiscountRule& rule : rules) {
        const bool percent = rule.discountType == QLatin1String("PERCENT");
        // The type is checked before the push, which knows just two kinds: without this test a
        // rule of type "GIFT" would be applied as a flat amount.
        if (!rule.active || (!percent && rule.discountType != QLatin1String("FLAT")))
            continue;
        applied.push_back(
            {rule.name.toStdString(),
             percent ? SpendThresholdRule::Kind::Percent : SpendThresholdRule::Kind::Flat,
             rule.discountValue, rule.minAmount});
    }
    return applied;
}

} // namespace brisklane

/*
 * Works out a selling price from the typed cost and margin.
 */
#include "models/price_suggestion.h"

#include "models/decimal_text.h"
#include "models/product_form.h"

namespace brisklane {

std::optional<QString> suggestedSellingPrice(const std::optional<QString>& marginType,
                                             const QString& costText, const QString& marginText) {
    const double cost = parseDecimal(costText).value_or(0);
    const std::optional<double> margin = parseDecimal(marginText);
    if (!marginType || !margin)
        return std::nullopt;
    // A cost of 200 with a margin of 15 gives "230.00" by percentage and "215.00" as a flat
    // amount; any other margin type gives no suggestion.
    double price = 0;
    if (*marginType == MarginType::percent)
        price = cost + (*margin * cost) / 100;
    else if (*marginType == MarginType::flat)
        price = cost + *margin;
    else
        return std::nullopt;
    return QString::number(price, 'f', 2);
}

} // namespace brisklane

/*
 * Turns a product's stock figures into its badge's label and tone.
 */
#include "screens/products/stock_level.h"

#include "components/whole_number.h"

namespace brisklane {

StockLevel stockLevelOf(const Product& product) {
    if (product.unlimitedStock)
        return {QStringLiteral("Unlimited"), BadgeTone::accent};
    // The threshold itself counts as low: 5 left with a threshold of 5 warns, 6 does not.
    const bool low = product.stockQty <= product.lowStockThreshold;
    return {wholeNumberText(product.stockQty) + QStringLiteral(" in stock"),
            low ? BadgeTone::warning : BadgeTone::neutral};
}

} // namespace brisklane

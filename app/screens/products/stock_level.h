#pragma once

#include "components/app_badge.h"
#include "models/product.h"

#include <QString>

namespace brisklane {

/// A product's stock badge in the products list.
struct StockLevel {
    QString label;
    BadgeTone tone;
};

/// "Unlimited" in the accent tone for unlimited stock; otherwise the quantity rounded to a whole
/// number with " in stock", in the warning tone at or below the low-stock threshold and in the
/// neutral tone above it.
StockLevel stockLevelOf(const Product& product);

} // namespace brisklane

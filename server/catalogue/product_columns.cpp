/*
 * Translates between header names, columns and cell kinds. The position of a name in
 * kProductColumnNames is the column's enum value, so both lists must keep the same order.
 */
#include "catalogue/product_columns.h"

#include "core/text.h"

namespace brisklane::server::catalogue {

CellKind cellKindOf(ProductColumn column) {
    switch (column) {
    case ProductColumn::CostPrice:
    case ProductColumn::SellingPrice:
    case ProductColumn::StockQty:
    case ProductColumn::LowStockThreshold:
        return CellKind::Number;
    case ProductColumn::UnlimitedStock:
    case ProductColumn::PrescriptionOnly:
        return CellKind::Boolean;
    // A new column holding numbers or yes/no values needs its own case above, or its cells count
    // as text.
    default:
        return CellKind::Text;
    }
}

std::optional<ProductColumn> productColumnNamed(std::string_view name) {
    const std::string key = asciiLower(trimmed(name));
    for (std::size_t i = 0; i < kProductColumnNames.size(); ++i)
        if (asciiLower(kProductColumnNames[i]) == key)
            return static_cast<ProductColumn>(i);
    return std::nullopt;
}

std::string_view nameOf(ProductColumn column) {
    return kProductColumnNames[static_cast<std::size_t>(column)];
}

} // namespace brisklane::server::catalogue

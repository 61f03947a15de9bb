#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace brisklane::server::catalogue {

/// The columns of a catalogue spreadsheet, in the order an export writes them; each is named as
/// the products form body's member it fills (category and vendor by name).
enum class ProductColumn {
    Barcode,
    Name,
    Category,
    Vendor,
    CostPrice,
    SellingPrice,
    StockQty,
    LowStockThreshold,
    UnlimitedStock,
    ExpiryDate,
    BatchNumber,
    PrescriptionOnly,
};

inline constexpr std::array<std::string_view, 12> kProductColumnNames{
    "barcode",        "name",         "category",    "vendor",
    "costPrice",      "sellingPrice", "stockQty",    "lowStockThreshold",
    "unlimitedStock", "expiryDate",   "batchNumber", "prescriptionOnly"};

/// What a column's cells hold.
enum class CellKind { Text, Number, Boolean };

CellKind cellKindOf(ProductColumn column);
/// The column a header cell names, regardless of case; none for a name it does not know.
std::optional<ProductColumn> productColumnNamed(std::string_view name);
std::string_view nameOf(ProductColumn column);

} // namespace brisklane::server::catalogue

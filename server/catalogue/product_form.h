#pragma once

#include "core/json.h"

#include <optional>
#include <string>

namespace brisklane::server::catalogue {

/// A products form body after its checks: each member of its kind and range, texts trimmed
/// (blank texts are none), absent members at their defaults.
struct ProductFields {
    std::optional<std::string> barcode;
    std::string name;
    std::optional<std::string> categoryId;
    std::optional<std::string> vendorId;
    double costPrice = 0;
    double sellingPrice = 0;
    std::optional<std::string> marginType;
    std::optional<double> marginValue;
    double stockQty = 0;
    double lowStockThreshold = 0;
    bool unlimitedStock = false;
    std::optional<std::string> expiryDate;
    std::optional<std::string> batchNumber;
    bool prescriptionOnly = false;
    std::optional<std::string> imageUrl;
};

/// Checks the body's members; a wrong one is refused with BadInput naming it. The photo comes
/// back as it is to be stored (see storedProductPhoto). Whether the category and vendor exist is
/// for the storage to check.
ProductFields checkedProductFields(const Json& body);

} // namespace brisklane::server::catalogue

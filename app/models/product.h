/*
 * Holds one catalogue product as plain values, where an optional keeps "not sent" apart from an
 * empty text.
 */
#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// A product of the catalogue.
struct Product {
    QString id;
    std::optional<QString> barcode;
    QString name;
    std::optional<QString> categoryId;
    std::optional<QString> categoryName;
    std::optional<QString> vendorId;
    std::optional<QString> vendorName;
    double costPrice = 0;
    double sellingPrice = 0;
    std::optional<QString> marginType;
    // None when absent, which PriceInputs::of loads as an empty margin input.
    std::optional<double> marginValue;
    double stockQty = 0;
    double lowStockThreshold = 0;
    bool unlimitedStock = false;
    // Kept as the text that was sent; nothing here checks that it is a date.
    std::optional<QString> expiryDate;
    std::optional<QString> batchNumber;
    bool prescriptionOnly = false;
    std::optional<QString> imageUrl;

    static Product fromJson(const Json& json);
};

} // namespace brisklane

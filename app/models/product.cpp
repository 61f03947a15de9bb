/*
 * Builds a Product from one JSON object, each member through its shared reading rule; a broken
 * member throws, so no half-read product comes out.
 */
#include "models/product.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

namespace {

/// The "name" of a nested object member ("category", "vendor"); none when it is not an object.
std::optional<QString> nestedName(const Json& json, std::string_view key) {
    // A "category" that is null, a text or a list gives none, but an object whose "name" is 5
    // still throws.
    const Json* nested = objectOrNull(json, key);
    return nested ? textOrNone(*nested, "name") : std::nullopt;
}

} // namespace

Product Product::fromJson(const Json& json) {
    // Comes first so that a list or a number is reported as not an object, not as a missing "id".
    requireObject(json);
    // Braced initialisers run in written order, so the first broken member here is the one
    // reported.
    return Product{
        .id = text(json, "id"),
        .barcode = textOrNone(json, "barcode"),
        .name = text(json, "name"),
        .categoryId = textOrNone(json, "categoryId"),
        .categoryName = nestedName(json, "category"),
        .vendorId = textOrNone(json, "vendorId"),
        .vendorName = nestedName(json, "vendor"),
        .costPrice = realOr(json, "costPrice", 0),
        .sellingPrice = realOr(json, "sellingPrice", 0),
        .marginType = textOrNone(json, "marginType"),
        .marginValue = realOrNone(json, "marginValue"),
        .stockQty = realOr(json, "stockQty", 0),
        .lowStockThreshold = realOr(json, "lowStockThreshold", 0),
        .unlimitedStock = booleanOr(json, "unlimitedStock", false),
        .expiryDate = textOrNone(json, "expiryDate"),
        .batchNumber = textOrNone(json, "batchNumber"),
        .prescriptionOnly = booleanOr(json, "prescriptionOnly", false),
        .imageUrl = pictureOrNone(json, "imageUrl"),
    };
}

} // namespace brisklane

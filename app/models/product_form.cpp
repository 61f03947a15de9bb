/*
 * Turns a stored product into the texts that the form and price inputs edit.
 */
#include "models/product_form.h"

#include "models/shortest_decimal.h"

namespace brisklane {

// The expiry is cut as text with no time zone conversion, so "2025-12-31T00:00:00Z" gives
// "2025-12-31" in every zone. The category, vendor, margin type and picture stay optional, so none
// is not mistaken for an empty text.
ProductForm ProductForm::fromProduct(const Product& product) {
    return ProductForm{
        .productId = product.id,
        .barcode = product.barcode.value_or(QString()),
        .name = product.name,
        .categoryId = product.categoryId,
        .vendorId = product.vendorId,
        .marginType = product.marginType,
        .stockQty = shortestDecimalText(product.stockQty),
        .lowStockThreshold = shortestDecimalText(product.lowStockThreshold),
        .unlimitedStock = product.unlimitedStock,
        .expiryDate = product.expiryDate ? product.expiryDate->left(10) : QString(),
        .batchNumber = product.batchNumber.value_or(QString()),
        .prescriptionOnly = product.prescriptionOnly,
        .imageUrl = product.imageUrl,
    };
}

PriceInputs PriceInputs::of(const Product& product) {
    return PriceInputs{
        .cost = shortestDecimalText(product.costPrice),
        .margin = product.marginValue ? shortestDecimalText(*product.marginValue) : QString(),
        .selling = shortestDecimalText(product.sellingPrice),
    };
}

} // namespace brisklane

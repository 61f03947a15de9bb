/*
 * Checks the product form and turns its typed texts into the body of a save. The body builder does
 * not repeat the check for a name and selling price, so productFormError has to run first; without
 * it, empty inputs would go out as an empty name and a price of 0.
 */
#include "models/product_save_body.h"

#include "api/json.h"
#include "models/body_values.h"
#include "models/decimal_text.h"
#include "models/local_date_time.h"

#include <stdexcept>

namespace brisklane {

namespace {

// An empty text means no expiry and gives null, while an unreadable one throws, so a typing
// mistake is not saved as "no date".
Json expiryDateValue(const QString& typed) {
    if (typed.isEmpty())
        return nullptr;
    const std::optional<QString> dateTime = isoLocalDateTime(typed);
    if (!dateTime)
        throw std::invalid_argument(
            "The expiry date must be written as YYYY-MM-DD, for example 2025-12-31.");
    return dateTime->toStdString();
}

} // namespace

std::optional<QString> productFormError(const ProductForm& form, const PriceInputs& prices) {
    if (form.name.trimmed().isEmpty() || prices.selling.trimmed().isEmpty())
        return QStringLiteral("Name and selling price are required.");
    return std::nullopt;
}

Json productSaveBody(const ProductForm& form, const PriceInputs& prices, bool pharmacy) {
    Json body = Json::object();
    body["barcode"] = nonEmptyTextOrNull(form.barcode);
    body["name"] = form.name.trimmed().toStdString();
    body["categoryId"] = textOrNull(form.categoryId);
    body["vendorId"] = textOrNull(form.vendorId);
    body["costPrice"] = parseDecimal(prices.cost).value_or(0);
    body["sellingPrice"] = parseDecimal(prices.selling).value_or(0);
    body["marginType"] = textOrNull(form.marginType);
    const std::optional<double> margin = parseDecimal(prices.margin);
    // A margin is sent only together with its type: "10" with PERCENT sends 10, and "10" with no
    // type sends null.
    body["marginValue"] = form.marginType && margin ? Json(*margin) : Json(nullptr);
    body["stockQty"] = parseDecimal(form.stockQty).value_or(0);
    body["lowStockThreshold"] = parseDecimal(form.lowStockThreshold).value_or(0);
    body["unlimitedStock"] = form.unlimitedStock;
    // Outside the pharmacy profile the typed date is not even parsed, so a bad one left in the
    // form cannot throw.
    body["expiryDate"] = pharmacy ? expiryDateValue(form.expiryDate) : Json(nullptr);
    body["batchNumber"] = pharmacy ? nonEmptyTextOrNull(form.batchNumber) : Json(nullptr);
    body["prescriptionOnly"] = pharmacy && form.prescriptionOnly;
    body["imageUrl"] = textOrNull(form.imageUrl);
    return body;
}

} // namespace brisklane

/*
 * Turns the products form's JSON into ProductFields, one member after another. The first wrong
 * member throws, so a caller gets either a complete set of values or none, and a body with two
 * mistakes reports only the one checked earlier.
 */
#include "catalogue/product_form.h"

#include "catalogue/product_photo.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "core/text.h"

#include <chrono>
#include <regex>

namespace brisklane::server::catalogue {

namespace {

// An expiry date is a real calendar date, YYYY-MM-DD, or an ISO 8601 date-time that starts
// with one.
std::optional<std::string> checkedExpiryDate(const Json& body) {
    auto text = optionalTrimmedText(body, "expiryDate");
    if (!text)
        return text;
    // Groups 1 to 3 are year, month and day; a time may follow, with optional seconds, fraction
    // and zone. 2025-12-31T08:30Z fits, while hour 24 does not.
    static const std::regex shape(R"((\d{4})-(\d{2})-(\d{2}))"
                                  R"(([T ]([01]\d|2[0-3]):[0-5]\d(:[0-5]\d(\.\d{1,9})?)?)"
                                  R"((Z|[+-]\d{2}:\d{2})?)?)");
    std::smatch parts;
    // The pattern is tested first, so the conversions see digits only. The calendar test then
    // rejects what the pattern lets by: 2025-02-30 has the shape but is no day, while 2024-02-29
    // is one.
    const bool dated = std::regex_match(*text, parts, shape) &&
                       std::chrono::year_month_day{std::chrono::year(std::stoi(parts[1].str())),
                                                   std::chrono::month(std::stoul(parts[2].str())),
                                                   std::chrono::day(std::stoul(parts[3].str()))}
                           .ok();
    if (!dated)
        throw badInput("The expiry date (\"expiryDate\") must be a date such as 2025-12-31.");
    // The text goes back whole, with its time part if it has one.
    return text;
}

} // namespace

ProductFields checkedProductFields(const Json& body) {
    ProductFields fields;
    // Trimmed before the emptiness test, so a name of blanks is refused like an empty one.
    fields.name = trimmed(requiredText(body, "name"));
    if (fields.name.empty())
        throw badInput("Enter the product's name (\"name\").");
    fields.barcode = optionalTrimmedText(body, "barcode");
    fields.categoryId = optionalText(body, "categoryId");
    fields.vendorId = optionalText(body, "vendorId");
    fields.costPrice = amountMember(body, "costPrice", "The cost price");
    fields.sellingPrice = amountMember(body, "sellingPrice", "The selling price");
    fields.marginType = optionalText(body, "marginType");
    if (fields.marginType && *fields.marginType != "PERCENT" && *fields.marginType != "FLAT")
        throw badInput("The markup (\"marginType\") must be \"PERCENT\", \"FLAT\" or null.");
    // A percentage or an amount, as the price suggestion used it; below 0 it priced under cost.
    fields.marginValue =
        optionalNumber(body, "marginValue", {.label = "The markup", .negativeAllowed = true});
    // Stock goes below 0 when a till sells what the count missed, and a product saved again
    // keeps that.
    fields.stockQty = numberMember(
        body, "stockQty",
        {.label = "The stock quantity", .most = kMaxQuantity, .negativeAllowed = true});
    fields.lowStockThreshold = numberMember(body, "lowStockThreshold",
                                            {.label = "The low-stock alert", .most = kMaxQuantity});
    fields.unlimitedStock = booleanMember(body, "unlimitedStock", false);
    fields.expiryDate = checkedExpiryDate(body);
    fields.batchNumber = optionalTrimmedText(body, "batchNumber");
    fields.prescriptionOnly = booleanMember(body, "prescriptionOnly", false);
    // An absent photo leaves imageUrl none, and storeFields writes that to the product too, so an
    // update has to send the photo it wants kept.
    if (const auto photo = optionalTrimmedText(body, "imageUrl"))
        fields.imageUrl = storedProductPhoto(*photo);
    return fields;
}

} // namespace brisklane::server::catalogue

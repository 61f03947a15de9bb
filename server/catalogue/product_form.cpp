/*
 * Turns the JSON body of a products form into ProductFields, throwing a refusal at the first
 * member that breaks a rule, so no partly checked result reaches the caller. checkedProductFields
 * reads the members one after another with the shared JSON readers and adds the product rules on
 * top: signs, allowed markup kinds, real dates. The photo goes through storedProductPhoto at the
 * end.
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

// Hands the value back so that a check can wrap a read in one expression. Zero passes.
double notNegative(double value, const std::string& label) {
    if (value < 0)
        throw badInput(label + " cannot be negative.");
    return value;
}

// An expiry date is a real calendar date, YYYY-MM-DD, or an ISO 8601 date-time that starts
// with one.
std::optional<std::string> checkedExpiryDate(const Json& body) {
    auto text = optionalTrimmedText(body, "expiryDate");
    if (!text)
        return text;
    // Compiled once, on the first call. It settles only the shape: 2025-02-30 matches here and is
    // turned down by the calendar check below.
    static const std::regex shape(R"((\d{4})-(\d{2})-(\d{2}))"
                                  R"(([T ]([01]\d|2[0-3]):[0-5]\d(:[0-5]\d(\.\d{1,9})?)?)"
                                  R"((Z|[+-]\d{2}:\d{2})?)?)");
    std::smatch parts;
    // The match must come first: it fills parts, and it guarantees that the conversions see digits
    // only.
    const bool dated = std::regex_match(*text, parts, shape) &&
                       std::chrono::year_month_day{std::chrono::year(std::stoi(parts[1].str())),
                                                   std::chrono::month(std::stoul(parts[2].str())),
                                                   std::chrono::day(std::stoul(parts[3].str()))}
                           .ok();
    if (!dated)
        throw badInput("The expiry date (\"expiryDate\") must be a date such as 2025-12-31.");
    // Returned as written, including a time part if one was sent.
    return text;
}

} // namespace

ProductFields checkedProductFields(const Json& body) {
    ProductFields fields;
    fields.name = trimmed(requiredText(body, "name"));
    if (fields.name.empty())
        throw badInput("Enter the product's name (\"name\").");
    fields.barcode = optionalTrimmedText(body, "barcode");
    fields.categoryId = optionalText(body, "categoryId");
    fields.vendorId = optionalText(body, "vendorId");
    fields.costPrice =
        notNegative(numberMember(body, "costPrice", 0), "The cost price (\"costPrice\")");
    fields.sellingPrice =
        notNegative(numberMember(body, "sellingPrice", 0), "The selling price (\"sellingPrice\")");
    fields.marginType = optionalText(body, "marginType");
    if (fields.marginType && *fields.marginType != "PERCENT" && *fields.marginType != "FLAT")
        throw badInput("The markup (\"marginType\") must be \"PERCENT\", \"FLAT\" or null.");
    fields.marginValue = optionalNumber(body, "marginValue");
    // Not passed through notNegative, so a quantity below zero is accepted.
    fields.stockQty = numberMember(body, "stockQty", 0);
    fields.lowStockThreshold = notNegative(numberMember(body, "lowStockThreshold", 0),
                                           "The low-stock alert (\"lowStockThreshold\")");
    fields.unlimitedStock = booleanMember(body, "unlimitedStock", false);
    fields.expiryDate = checkedExpiryDate(body);
    fields.batchNumber = optionalTrimmedText(body, "batchNumber");
    fields.prescriptionOnly = booleanMember(body, "prescriptionOnly", false);
    // Done last because decoding a picture costs far more than the checks above, any of which may
    // already have refused the body.
    if (const auto photo = optionalTrimmedText(body, "imageUrl"))
        fields.imageUrl = storedProductPhoto(*photo);
    return fields;
}

} // namespace brisklane::server::catalogue

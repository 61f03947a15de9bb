/*
 * Reads a held sale and its lines from JSON. fromJson() takes the sale's own members and leaves
 * the list to itemsFromJson(), which reads each line in turn. Two amounts are kept as JSON values
 * instead of being converted to double.
 */
#include "models/held_sale.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

namespace {

/// A "number or null" member kept as it came (null when absent), so it can be shown as it reads.
Json numberAsSent(const Json& json, std::string_view key) {
    // The converted number is only tested and then dropped; the original value is returned, so a
    // whole 500 stays a whole number.
    if (!realOrNone(json, key))
        return nullptr;
    return json.at(key);
}

HeldSaleItem itemFromJson(const Json& json) {
    requireObject(json);
    // A line that does not say whether it is available counts as unavailable.
    return HeldSaleItem{
        .productId = text(json, "productId"),
        .quantity = realOr(json, "quantity", 0),
        .available = booleanOr(json, "available", false),
    };
}

QList<HeldSaleItem> itemsFromJson(const Json& json) {
    QList<HeldSaleItem> items;
    const auto member = json.find("items");
    // An absent list and a null one both mean no lines; any other value that is not an array goes
    // to fail().
    if (member == json.end() || member->is_null())
        return items;
    if (!member->is_array())
        fail("items", rule::list);
    for (const auto& item : *member)
        items.push_back(itemFromJson(item));
    return items;
}

} // namespace

HeldSale HeldSale::fromJson(const Json& json) {
    requireObject(json);
    return HeldSale{
        .id = text(json, "id"),
        .label = textOrNone(json, "label"),
        .items = itemsFromJson(json),
        .createdByName = textOr(json, "createdByName", QString()),
        .estimatedTotal = realOr(json, "estimatedTotal", 0),
        .discountAmount = numberAsSent(json, "discountAmount"),
        .consumptionCharge = numberAsSent(json, "consumptionCharge"),
        .paymentMethod = textOrNone(json, "paymentMethod"),
        .transferBank = textOrNone(json, "transferBank"),
    };
}

} // namespace brisklane

/*
 * Reads recorded returns and their items from JSON, and turns a reason code into the label shown
 * for it. SaleReturn::fromJson reads the items through ReturnedItem, and both supply fallbacks for
 * most members.
 */
#include "models/sale_return.h"

#include "common/wire_texts.h"
#include "models/record_list.h"
#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

ReturnedItem ReturnedItem::fromJson(const Json& json) {
    requireObject(json);
    return ReturnedItem{
        .productId = textOr(json, "productId", QString()),
        .name = textOr(json, "name", QString()),
        .quantity = numberAsWritten(json, "quantity"),
        .units = realOr(json, "quantity", 0),
        .unitPrice = realOr(json, "unitPrice", 0),
        .refund = realOr(json, "refund", 0),
        .restock = booleanOr(json, "restock", false),
    };
}

SaleReturn SaleReturn::fromJson(const Json& json) {
    requireObject(json);
    static const Json noCashier = Json::object();
    const Json* found = objectOrNull(json, "cashier");
    // An empty object stands in when there is no cashier, so the two cashier reads below need no
    // null check. It is static, so the reference stays valid and the object is built once.
    const Json& cashier = found ? *found : noCashier;
    return SaleReturn{
        .id = text(json, "id"),
        .saleId = textOr(json, "saleId", QString()),
        .createdAt = textOr(json, "createdAt", QString()),
        .items = recordsFrom<ReturnedItem>(json, "items"),
        .refundTotal = realOr(json, "refundTotal", 0),
        .refundMethod = textOr(json, "refundMethod", QString()),
        .reason = textOr(json, "reason", QString()),
        .note = shownTextOrNone(json, "note"),
        .cashierName = textOr(cashier, "name", QString()),
        .cashierStaffCode = shownTextOrNone(cashier, "staffCode"),
    };
}

QString returnReasonLabel(const QString& reason) {
    if (reason == QLatin1String(wire::returnReasons::damaged))
        return QStringLiteral("Damaged");
    if (reason == QLatin1String(wire::returnReasons::wrongItem))
        return QStringLiteral("Wrong item");
    if (reason == QLatin1String(wire::returnReasons::changedMind))
        return QStringLiteral("Changed mind");
    if (reason == QLatin1String(wire::returnReasons::other))
        return QStringLiteral("Other");
    // A code without a label here is shown as it came, so a new reason stays visible until a label
    // is added.
    return reason;
}

} // namespace brisklane

/*
 * Reads recorded sales from JSON and works out which of their units are still out. fromJson builds
 * the lines and the returns; unitsLeft then sets the returns against the lines, and
 * isFullyReturned rests on its result. Nothing is cached, so each call walks all returns again.
 */
#include "models/sale_record.h"

#include "common/wire_texts.h"
#include "models/record_list.h"
#include "models/record_reading.h"

#include <algorithm>

namespace brisklane {

using namespace reading;

SaleLine SaleLine::fromJson(const Json& json) {
    requireObject(json);
    return SaleLine{
        .productId = textOr(json, "productId", QString()),
        .quantity = numberAsWritten(json, "quantity"),
        .units = realOr(json, "quantity", 0),
        .name = textOr(json, "name", QString()),
        .unitPrice = realOr(json, "unitPrice", 0),
        .lineTotal = realOr(json, "lineTotal", 0),
    };
}

bool SaleRecord::isVoided() const {
    return status == QLatin1String(wire::saleStatuses::voided);
}

QList<double> SaleRecord::unitsLeft() const {
    QList<double> left;
    for (const SaleLine& line : items)
        left.push_back(line.units);
    for (const SaleReturn& saleReturn : returns)
        for (const ReturnedItem& item : saleReturn.items) {
            double back = item.units;
            // A returned item names a product, not a line, so its units spill over from one line
            // to the next. With lines of 2 and 3 of a product, a return of 4 takes 2 and 2,
            // leaving 0 and 1. Units beyond what the lines hold are dropped, so the walk does not
            // push a line below 0.
            for (qsizetype i = 0; i < items.size() && back > 0; ++i) {
                if (items[i].productId != item.productId)
                    continue;
                const double taken = std::min(back, left[i]);
                left[i] -= taken;
                back -= taken;
            }
        }
    return left;
}

bool SaleRecord::isFullyReturned() const {
    const QList<double> left = unitsLeft();
    // Without the check on returns, a sale with no lines would count as fully returned, since
    // all_of is true for an empty list.
    return !returns.isEmpty() &&
           std::all_of(left.begin(), left.end(), [](double units) { return units <= 0; });
}

SaleRecord SaleRecord::fromJson(const Json& json) {
    requireObject(json);
    static const Json noCashier = Json::object();
    const Json* found = objectOrNull(json, "cashier");
    const Json& cashier = found ? *found : noCashier;
    return SaleRecord{
        .id = text(json, "id"),
        .createdAt = textOr(json, "createdAt", QString()),
        .cashierName = textOr(cashier, "name", QString()),
        .cashierStaffCode = shownTextOrNone(cashier, "staffCode"),
        .items = recordsFrom<SaleLine>(json, "items"),
        .subtotal = realOr(json, "subtotal", 0),
        .discountAmount = realOr(json, "discountAmount", 0),
        .taxAmount = realOr(json, "taxAmount", 0),
        .consumptionCharge = realOr(json, "consumptionCharge", 0),
        .total = realOr(json, "total", 0),
        .paymentMethod = textOr(json, "paymentMethod", QString()),
        .status = textOr(json, "status", QString()),
        .prescriptionRef = shownTextOrNone(json, "prescriptionRef"),
        .returns = recordsFromOrEmpty<SaleReturn>(json, "returns"),
        .refundedTotal = realOr(json, "refundedTotal", 0),
    };
}

} // namespace brisklane

#include "models/sale_record.h"

#include "common/wire_texts.h"
#include "models/record_list.h"
#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

namespace {

/// Empty texts count as none: they have nothing to show.
std::optional<QString> nonEmpty(std::optional<QString> text) {
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

SaleLine SaleLine::fromJson(const Json& json) {
    requireObject(json);
    return SaleLine{
        .quantity = numberAsWritten(json, "quantity"),
        .name = textOr(json, "name", QString()),
        .lineTotal = realOr(json, "lineTotal", 0),
    };
}

bool SaleRecord::isVoided() const {
    return status == QLatin1String(wire::saleStatuses::voided);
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
        .cashierStaffCode = nonEmpty(textOrNone(cashier, "staffCode")),
        .items = recordsFrom<SaleLine>(json, "items"),
        .subtotal = realOr(json, "subtotal", 0),
        .discountAmount = realOr(json, "discountAmount", 0),
        .taxAmount = realOr(json, "taxAmount", 0),
        .total = realOr(json, "total", 0),
        .paymentMethod = textOr(json, "paymentMethod", QString()),
        .status = textOr(json, "status", QString()),
        .prescriptionRef = nonEmpty(textOrNone(json, "prescriptionRef")),
    };
}

} // namespace brisklane

/*
 * Builds a ZReport from the service's JSON, replacing absent parts with fallbacks.
 */
#include "models/z_report.h"

#include "common/wire_texts.h"
#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

ZReport ZReport::fromJson(const Json& json) {
    requireObject(json);
    const Json* totals = objectOrNull(json, "totals");
    // Without a "totals" object every payment method reads as 0, so the pointer is checked before
    // it is dereferenced.
    const auto total = [totals](std::string_view method) {
        return totals ? realOr(*totals, method, 0) : 0;
    };
    // Read ahead of the return because it is also the fallback for netTotal: a gross of 500 with
    // no "netTotal" gives a net of 500.
    const double gross = sentNumber(json, "grossTotal").value;
    return ZReport{
        .grossTotal = gross,
        .cash = total(wire::payments::cash),
        .card = total(wire::payments::card),
        .transfer = total(wire::payments::transfer),
        .transactionCount = numberAsWritten(json, "transactionCount"),
        .voidCount = numberAsWritten(json, "voidCount"),
        .refundTotal = realOr(json, "refundTotal", 0),
        .netTotal = realOr(json, "netTotal", gross),
    };
}

} // namespace brisklane

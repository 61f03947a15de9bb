/*
 * Reads one pay entry of a staff member, keeping type, amount and note. Three members without a
 * field still pass through the readers, so their reading rules apply.
 */
#include "models/staff_payment.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

StaffPayment StaffPayment::fromJson(const Json& json) {
    requireObject(json);
    StaffPayment payment{
        .type = text(json, "type"),
        .amount = realOr(json, "amount", 0),
        .note = textOrNone(json, "note"),
    };
    // Read, not kept.
    text(json, "id");
    textOr(json, "recordedByName", {});
    textOr(json, "createdAt", {});
    return payment;
}

} // namespace brisklane

/*
 * Turns the JSON bodies of shift requests into checked values, refusing bad input by throwing.
 */
#include "shifts/shift_body.h"

#include "common/sale_amounts.h"
#include "common/wire_texts.h"
#include "core/json_fields.h"
#include "core/refusal.h"

namespace brisklane::server::shifts {

namespace {

const Json& bodyMember(const Json& body, const char* key) {
    // A missing key reads as JSON null; the static keeps the returned reference valid after the
    // call.
    static const Json absent;
    const auto it = body.find(key);
    return it == body.end() ? absent : *it;
}

} // namespace

double readOpeningFloat(const Json& body) {
    return round2(requiredNumber(body, "openingFloat", {.label = "The opening float"}));
}

CashMovement readCashMovement(const Json& body) {
    CashMovement movement;
    movement.type = oneOfTexts(bodyMember(body, "type"), "type", wire::cashMovements::all);
    movement.amount = round2(requiredNumber(body, "amount", {.label = "The amount"}));
    // Checked after rounding, so a tiny amount that rounds to 0 is refused as well.
    if (movement.amount <= 0)
        throw badInput("The amount of cash put in or taken out must be more than 0.");
    // A movement needs a reason, and the type tells its direction since the amount is above 0.
    const auto reason = optionalTrimmedText(body, "reason");
    if (!reason)
        throw badInput("Say why the cash goes in or out (\"reason\").");
    movement.reason = *reason;
    return movement;
}

ShiftCount readShiftCount(const Json& body) {
    ShiftCount count;
    count.countedCash = round2(requiredNumber(body, "countedCash", {.label = "The counted cash"}));
    // Unlike a movement's reason, the note may be absent.
    count.note = optionalTrimmedText(body, "note");
    return count;
}

} // namespace brisklane::server::shifts

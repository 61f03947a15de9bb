/*
 * Builds the one-line texts that the activity log keeps for opening a shift, moving cash and
 * closing it.
 */
#include "shifts/shift_activity_text.h"

#include "activity/activity_log.h"
#include "core/text.h"
#include "sales/activity_text.h"

namespace brisklane::server::shifts {

using sales::amountText;

std::string openActivityText(const std::string& terminalId, double openingFloat) {
    // Clipping limits the till's id alone; the words and amount around it come on top.
    return "till " + clipped(terminalId, activity::kMetadataBytes) + ": float " +
           amountText(openingFloat);
}

std::string cashActivityText(const std::string& shiftId, double amount, const std::string& reason) {
    return "shift " + shiftId + ": " + amountText(amount) + ", " +
           clipped(reason, activity::kMetadataBytes);
}

std::string closeActivityText(const std::string& shiftId, double expected, double counted,
                              double difference) {
    // The difference is printed as passed, so the caller must keep it consistent with the other
    // two.
    return "shift " + shiftId + ": expected " + amountText(expected) + ", counted " +
           amountText(counted) + ", difference " + amountText(difference);
}

} // namespace brisklane::server::shifts

/*
 * Reads one day's attendance of a staff member from JSON.
 */
#include "models/attendance_record.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

AttendanceRecord AttendanceRecord::fromJson(const Json& json) {
    requireObject(json);
    // A missing clock time stays none, which keeps it apart from an empty text; missing flags
    // count as false, and a missing name as empty.
    AttendanceRecord record{
        .date = text(json, "date"),
        .clockIn = textOrNone(json, "clockIn"),
        .clockOut = textOrNone(json, "clockOut"),
        .late = booleanOr(json, "late", false),
        .earlyDeparture = booleanOr(json, "earlyDeparture", false),
        .staffName = textOr(json, "staffName", {}),
    };
    // Read, not kept.
    text(json, "id");
    textOr(json, "staffCode", {});
    return record;
}

} // namespace brisklane

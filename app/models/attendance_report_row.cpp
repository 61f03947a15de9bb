/*
 * Reads one staff member's row of the attendance report from JSON.
 */
#include "models/attendance_report_row.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

AttendanceReportRow AttendanceReportRow::fromJson(const Json& json) {
    requireObject(json);
    // A count that is left out becomes 0 and a missing name or code empty text, so a sparse row
    // can still be shown.
    AttendanceReportRow row{
        .staffName = textOr(json, "staffName", {}),
        .staffCode = textOr(json, "staffCode", {}),
        .daysPresent = wholeOr(json, "daysPresent", 0),
        .daysLate = wholeOr(json, "daysLate", 0),
        .daysLeftEarly = wholeOr(json, "daysLeftEarly", 0),
        .daysAbsent = wholeOr(json, "daysAbsent", 0),
    };
    // Read, not kept.
    text(json, "userId");
    return row;
}

} // namespace brisklane

/*
 * Reads the working hours and the lateness grace from JSON.
 */
#include "models/attendance_policy.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

// An object without these members gives 08:00 to 17:00 and no grace.
AttendancePolicy AttendancePolicy::fromJson(const Json& json) {
    requireObject(json);
    return AttendancePolicy{
        .resumptionTime = textOr(json, "resumptionTime", QStringLiteral("08:00")),
        .checkoutTime = textOr(json, "checkoutTime", QStringLiteral("17:00")),
        .lateGraceMinutes = wholeOr(json, "lateGraceMinutes", 0),
    };
}

} // namespace brisklane

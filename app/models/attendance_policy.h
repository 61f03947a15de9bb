#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// Working hours ("HH:MM") and the grace before a clock-in counts as late.
struct AttendancePolicy {
    QString resumptionTime;
    QString checkoutTime;
    int lateGraceMinutes = 0;

    static AttendancePolicy fromJson(const Json& json);
};

} // namespace brisklane

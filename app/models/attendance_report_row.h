#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// One staff member's day counts in a monthly attendance report.
struct AttendanceReportRow {
    QString staffName;
    QString staffCode;
    int daysPresent = 0;
    int daysLate = 0;
    int daysLeftEarly = 0;
    int daysAbsent = 0;

    static AttendanceReportRow fromJson(const Json& json);
};

} // namespace brisklane

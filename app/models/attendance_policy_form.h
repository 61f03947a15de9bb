#pragma once

#include "api/json_fwd.h"
#include "models/attendance_policy.h"

#include <QString>

namespace brisklane {

/// The attendance policy's inputs as typed; the times are sent as typed (trimmed), and the
/// service checks their form.
struct AttendancePolicyForm {
    QString resumptionTime;
    QString checkoutTime;
    QString lateGraceMinutes;

    static AttendancePolicyForm fromPolicy(const AttendancePolicy& policy);

    /// The updateAttendancePolicy body: both times trimmed, the grace as a whole number (0 when
    /// it is not one).
    Json saveBody() const;
};

} // namespace brisklane

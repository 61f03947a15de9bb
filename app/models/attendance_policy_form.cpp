/*
 * Converts an attendance policy to editable text and back into a request body.
 */
#include "models/attendance_policy_form.h"

#include "api/json.h"

namespace brisklane {

AttendancePolicyForm AttendancePolicyForm::fromPolicy(const AttendancePolicy& policy) {
    return AttendancePolicyForm{
        .resumptionTime = policy.resumptionTime,
        .checkoutTime = policy.checkoutTime,
        .lateGraceMinutes = QString::number(policy.lateGraceMinutes),
    };
}

Json AttendancePolicyForm::saveBody() const {
    bool whole = false;
    // Blanks around the number are dropped first: " 15 " gives 15, while "15.5" or an empty input
    // leaves the flag false and sends 0.
    const int grace = lateGraceMinutes.trimmed().toInt(&whole);
    Json body = Json::object();
    body["resumptionTime"] = resumptionTime.trimmed().toStdString();
    body["checkoutTime"] = checkoutTime.trimmed().toStdString();
    body["lateGraceMinutes"] = whole ? grace : 0;
    return body;
}

} // namespace brisklane

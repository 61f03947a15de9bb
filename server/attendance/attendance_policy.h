#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::attendance {

/// When the working day starts and ends, in minutes after local midnight, and how many minutes
/// after the start a clock-in still counts as on time.
struct AttendancePolicy {
    int resumptionMinute = 8 * 60;
    int checkoutMinute = 17 * 60;
    int lateGraceMinutes = 0;
};

/// A clock-in is late when it comes after resumption + grace.
bool isLateClockIn(const AttendancePolicy& policy, int secondsIntoDay);
/// A clock-out is early when it comes before the checkout time.
bool isEarlyClockOut(const AttendancePolicy& policy, int secondsIntoDay);

/// The business's policy; 08:00, 17:00 and no grace until one is saved.
AttendancePolicy readPolicy(soci::session& sql, const std::string& tenantId);

/// {"resumptionTime": "HH:mm", "checkoutTime": "HH:mm", "lateGraceMinutes"}.
Json policyJson(const AttendancePolicy& policy);

/// Replaces the policy with {"resumptionTime", "checkoutTime", "lateGraceMinutes"}: times
/// "HH:mm" from 00:00 to 23:59, grace a whole number of minutes from 0 to 240. Gives the saved
/// policy.
AttendancePolicy updatePolicy(db::Database& db, const activity::Actor& actor, const Json& body);

} // namespace brisklane::server::attendance

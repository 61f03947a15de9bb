#pragma once

#include "core/json.h"
#include "db/fwd.h"
#include "db/values.h"

#include <string>

namespace brisklane::server::attendance {

/// One member's attendance on one local day.
struct AttendanceRecord {
    std::string id, accountId, staffName, staffCode;
    std::string day;     // "YYYY-MM-DD"
    std::string clockIn; // local time with its offset, "2026-12-15T08:05:09+01:00"
    db::NullableText clockOut;
    int late = 0;
    int earlyDeparture = 0;

    /// {"id", "userId", "staffName", "staffCode", "date", "clockIn", "clockOut", "late",
    /// "earlyDeparture"}.
    Json json() const;
};

/// The business's latest records, newest clock-in first.
Json listAttendance(soci::session& sql, const std::string& tenantId);

} // namespace brisklane::server::attendance

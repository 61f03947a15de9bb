#pragma once

#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::attendance {

/// The month's counts for each active member of the business, by name: {"userId", "staffName",
/// "staffCode", "daysPresent", "daysLate", "daysLeftEarly", "daysAbsent"}. Absent days are the
/// working days (Monday to Friday) of the month up to today without a clock-in, counted from
/// the day the account was created. `month` is "YYYY-MM"; empty means the current local month,
/// anything else is refused with BadInput.
Json attendanceReport(soci::session& sql, const std::string& tenantId, const std::string& month);

} // namespace brisklane::server::attendance

#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

namespace brisklane::server::attendance {

/// Clocks the active member with the body's "staffCode" in or out for the local day: the first
/// scan of the day is "IN" (late after resumption + grace), the next "OUT" (early before the
/// checkout time); a third is refused with Conflict, an unknown or deactivated code with
/// NotFound. Gives {"action", "staff": {"id", "name", "staffCode"}, "record"}.
Json scanAttendance(db::Database& db, const activity::Actor& actor, const Json& body);

} // namespace brisklane::server::attendance

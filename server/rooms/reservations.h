#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::rooms {

/// The business's reservations, newest first, each with its room's name.
Json listReservations(soci::session& sql, const std::string& tenantId);

/// Books a room from the booking form body (see checkedReservationFields). The room must exist
/// (NotFound), be in service (Conflict) and have no BOOKED or CHECKED_IN reservation whose stay
/// shares a night with this one (Conflict): a stay may start on the day another ends. Checked
/// and written alone among the room's writers, with the room's booking count raised in the same
/// change. Gives the reservation object, BOOKED.
Json createReservation(db::Database& db, const activity::Actor& actor, const Json& body);

} // namespace brisklane::server::rooms

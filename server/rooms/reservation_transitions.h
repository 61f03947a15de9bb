#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::rooms {

// A reservation moves BOOKED → CHECKED_IN → CHECKED_OUT, or BOOKED → CANCELLED. Each step is
// one change, taken alone among the room's writers and logged; a step from any other state is a
// Conflict, an unknown id NotFound. Each gives the reservation object after the step.

/// BOOKED → CHECKED_IN: the room becomes OCCUPIED with this as its active reservation. Refused
/// (Conflict) while the room is under maintenance or another guest is checked in there.
Json checkInReservation(db::Database& db, const activity::Actor& actor,
                        const std::string& reservationId);

/// CHECKED_IN → CHECKED_OUT: the room becomes AVAILABLE, with no active reservation.
Json checkOutReservation(db::Database& db, const activity::Actor& actor,
                         const std::string& reservationId);

/// BOOKED → CANCELLED: the nights are free to book again; the room's booking count stays.
Json cancelReservation(db::Database& db, const activity::Actor& actor,
                       const std::string& reservationId);

} // namespace brisklane::server::rooms

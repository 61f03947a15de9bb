#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::rooms {

/// The business's rooms by name regardless of case, each with its booking count
/// ("timesBooked") and the checked-in guest's reservation ("activeReservation", or null).
Json listRooms(soci::session& sql, const std::string& tenantId);

/// Adds a room from the room form body: "name" trimmed and required, and no other room of the
/// business may have it regardless of case (Conflict); "type" and "notes" texts, trimmed, with
/// null or blank for none; "ratePerNight" a number of 0 or more (absent is 0), kept to 2
/// decimals. The room starts AVAILABLE. Gives the room object.
Json createRoom(db::Database& db, const activity::Actor& actor, const Json& body);

/// Replaces the name, type, rate and notes of the business's room with the body's, checked as
/// createRoom checks them; its status and bookings stay. Gives the room object.
Json updateRoom(db::Database& db, const activity::Actor& actor, const std::string& roomId,
                const Json& body);

/// Takes the room out of service ({"status": "MAINTENANCE"}) or back ({"status":
/// "AVAILABLE"}); any other status is BadInput. An occupied room is a Conflict either way: its
/// guest checks out first. Gives the room object.
Json setRoomStatus(db::Database& db, const activity::Actor& actor, const std::string& roomId,
                   const Json& body);

/// Deletes the business's room; a room with any reservation, whatever its state, is a
/// Conflict: its history stays.
void deleteRoom(db::Database& db, const activity::Actor& actor, const std::string& roomId);

} // namespace brisklane::server::rooms

#pragma once

#include "core/json.h"
#include "db/fwd.h"
#include "db/values.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::rooms {

/// A reservation as stored, with its room's name.
struct Reservation {
    std::string id, roomId, roomName, guestName;
    db::NullableText guestPhone;
    std::string checkIn, checkOut; // "YYYY-MM-DD"
    double totalAmount = 0;
    db::NullableText paymentMethod, transferBank, notes;
    std::string status, createdByName, createdAt;

    /// {"id", "roomId", "room": {"id", "name"}, "guestName", "guestPhone", "checkIn",
    /// "checkOut", "totalAmount", "paymentMethod", "transferBank", "notes", "status",
    /// "createdByName", "createdAt"}.
    Json json() const;
};

/// A room as stored.
struct Room {
    std::string id, name;
    db::NullableText type;
    double ratePerNight = 0;
    std::string status;
    db::NullableText notes;
    int timesBooked = 0;
    db::NullableText activeReservationId;

    /// {"id", "name", "type", "ratePerNight", "status", "notes", "timesBooked",
    /// "activeReservation"}: the active reservation's object, or null.
    Json json(const std::optional<Reservation>& activeReservation) const;
};

/// The reservations that meet `condition` (SQL over "r", the reservation, and "m",
/// its room, with its text parameters in order), newest first.
std::vector<Reservation> reservationsWhere(soci::session& sql, const std::string& condition,
                                           std::vector<std::string> parameters);

/// The rooms that meet `condition` (SQL over "m", with its text parameters in
/// order), by name regardless of case.
std::vector<Room> roomsWhere(soci::session& sql, const std::string& condition,
                             std::vector<std::string> parameters);

/// The business's room with this id; an unknown id is refused with NotFound.
Room requireRoom(soci::session& sql, const std::string& tenantId, const std::string& roomId);
/// The business's reservation with this id; an unknown id is refused with NotFound.
Reservation requireReservation(soci::session& sql, const std::string& tenantId,
                               const std::string& reservationId);

/// Makes the checks and writes on this room's status and bookings that follow run alone among
/// the writers of the same room until the transaction ends: two desks never both book the same
/// nights or check two guests in.
void lockRoom(soci::session& sql, const std::string& roomId);

} // namespace brisklane::server::rooms

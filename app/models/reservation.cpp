/*
 * Builds a reservation from one JSON record, checking the members it drops as well as those it
 * keeps.
 */
#include "models/reservation.h"

#include "common/wire_texts.h"
#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

Reservation Reservation::fromJson(const Json& json) {
    requireObject(json);
    // A room that is absent or not an object leaves the room name empty, as does a room without a
    // name.
    const Json* room = objectOrNull(json, "room");
    Reservation reservation{
        .id = text(json, "id"),
        .roomName = room ? textOr(*room, "name", {}) : QString(),
        .guestName = textOr(json, "guestName", {}),
        .guestPhone = textOrNone(json, "guestPhone"),
        .checkIn = textOr(json, "checkIn", {}),
        .checkOut = textOr(json, "checkOut", {}),
        .status = textOr(json, "status", QString::fromLatin1(wire::reservationStatuses::booked)),
        .totalAmount = realOr(json, "totalAmount", 0),
    };
    // Read, not kept.
    text(json, "roomId");
    // These may be absent, but a wrong type, such as a number in "notes", still rejects the
    // record.
    for (const auto* key : {"paymentMethod", "transferBank", "notes"})
        textOrNone(json, key);
    for (const auto* key : {"createdByName", "createdAt"})
        textOr(json, key, {});
    return reservation;
}

} // namespace brisklane

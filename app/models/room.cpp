/*
 * Builds a Room from one JSON object, passing a fallback for the rate, the status and the booking
 * count.
 */
#include "models/room.h"

#include "common/wire_texts.h"
#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

Room Room::fromJson(const Json& json) {
    requireObject(json);
    const Json* active = objectOrNull(json, "activeReservation");
    // The reservation is copied out of `json`, so the Room does not depend on the parsed object
    // staying alive.
    return Room{
        .id = text(json, "id"),
        .name = text(json, "name"),
        .type = textOrNone(json, "type"),
        .ratePerNight = realOr(json, "ratePerNight", 0),
        .status = textOr(json, "status", QString::fromLatin1(wire::roomStatuses::available)),
        .notes = textOrNone(json, "notes"),
        .timesBooked = wholeOr(json, "timesBooked", 0),
        .activeReservation = active ? std::optional(*active) : std::nullopt,
    };
}

} // namespace brisklane

/*
 * Converts between a Room and the texts its form edits, and from those texts to the request body.
 * Only the name can stop a save; the other fields fall back to null or 0 in body.
 */
#include "models/room_form.h"

#include "api/json.h"
#include "models/body_values.h"
#include "models/decimal_text.h"
#include "models/shortest_decimal.h"

namespace brisklane {

const QStringList& suggestedRoomTypes() {
    static const QStringList types{QStringLiteral("Standard"), QStringLiteral("Deluxe"),
                                   QStringLiteral("Suite"), QStringLiteral("Executive"),
                                   QStringLiteral("Service Apartment")};
    return types;
}

RoomForm RoomForm::of(const Room& room) {
    // Mirrors body: a rate of 0 opens as empty text, and empty text is saved as 0 again, so an
    // untouched form keeps the rate.
    return RoomForm{
        .roomId = room.id,
        .name = room.name,
        .type = room.type.value_or(QString()),
        .rate = room.ratePerNight == 0 ? QString() : shortestDecimalText(room.ratePerNight),
        .notes = room.notes.value_or(QString()),
    };
}

std::optional<QString> RoomForm::validationError() const {
    if (name.trimmed().isEmpty())
        return QStringLiteral("Room name is required.");
    return std::nullopt;
}

Json RoomForm::body() const {
    Json body = Json::object();
    body["name"] = name.trimmed().toStdString();
    body["type"] = trimmedOrNull(type);
    body["ratePerNight"] = parseDecimal(rate).value_or(0);
    body["notes"] = trimmedOrNull(notes);
    return body;
}

} // namespace brisklane

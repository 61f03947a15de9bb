/*
 * Looks up a room status's badge and actions, and an action's button text; the room card adds its
 * buttons in the order listed here.
 */
#include "screens/rooms/room_status_badge.h"

namespace brisklane {

RoomStatusBadge roomStatusBadge(const QString& status) {
    using enum RoomAction;
    if (status == QStringLiteral("OCCUPIED"))
        return {QStringLiteral("Occupied"), BadgeTone::warning, {edit, remove}};
    if (status == QStringLiteral("MAINTENANCE"))
        return {QStringLiteral("Maintenance"), BadgeTone::danger, {markAvailable, edit, remove}};
    if (status == QStringLiteral("AVAILABLE"))
        return {
            QStringLiteral("Available"), BadgeTone::success, {book, markMaintenance, edit, remove}};
    // Any unknown status, say "CLEANING", lands here: it looks available but offers no "Book", so
    // the "AVAILABLE" case above must stay separate.
    return {QStringLiteral("Available"), BadgeTone::success, {markMaintenance, edit, remove}};
}

QString roomActionLabel(RoomAction action) {
    switch (action) {
    case RoomAction::book:
        return QStringLiteral("Book");
    case RoomAction::markAvailable:
        return QStringLiteral("Mark available");
    case RoomAction::markMaintenance:
        return QStringLiteral("Mark maintenance");
    case RoomAction::edit:
        return QStringLiteral("Edit");
    case RoomAction::remove:
        return QStringLiteral("Delete");
    }
    // Reached only by a value outside the enum, and gives an empty text.
    return {};
}

} // namespace brisklane

#pragma once

#include "components/app_badge.h"

#include <QList>
#include <QString>

namespace brisklane {

/// What a room card offers, in the order its buttons show.
enum class RoomAction { book, markAvailable, markMaintenance, edit, remove };

/// How a room's status shows on its card, and the actions the card offers for it.
struct RoomStatusBadge {
    QString label;
    BadgeTone tone;
    QList<RoomAction> actions;
};

/// "Occupied" and "Maintenance" for those statuses, "Available" for any other. "Book" only for
/// "AVAILABLE" itself; "Mark available" for a room in maintenance, "Mark maintenance" for one
/// neither in maintenance nor occupied; "Edit" and "Delete" always.
RoomStatusBadge roomStatusBadge(const QString& status);

/// The button text of a room action.
QString roomActionLabel(RoomAction action);

} // namespace brisklane

#pragma once

#include "components/app_badge.h"

#include <QList>
#include <QString>

namespace brisklane {

/// What a booking history row offers, in the order its buttons show.
enum class ReservationAction { checkIn, checkOut, cancel };

/// How a reservation's status shows in the history, and the actions its row offers.
struct ReservationStatusBadge {
    QString label;
    BadgeTone tone;
    QList<ReservationAction> actions;
};

/// "Booked" (check in, cancel), "Checked in" (check out), "Checked out" and "Cancelled" (none);
/// any other status shows as "Booked" and offers nothing.
ReservationStatusBadge reservationStatusBadge(const QString& status);

/// The button text of a reservation action.
QString reservationActionLabel(ReservationAction action);

} // namespace brisklane

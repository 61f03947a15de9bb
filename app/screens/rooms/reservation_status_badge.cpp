/*
 * Looks up the badge and actions for a reservation's status text, and the button text for an
 * action, without keeping any state.
 */
#include "screens/rooms/reservation_status_badge.h"

namespace brisklane {

ReservationStatusBadge reservationStatusBadge(const QString& status) {
    using enum ReservationAction;
    // The match is exact and case-sensitive: "booked" in lower case reaches the last return, which
    // looks the same but has no buttons.
    if (status == QStringLiteral("BOOKED"))
        return {QStringLiteral("Booked"), BadgeTone::warning, {checkIn, cancel}};
    if (status == QStringLiteral("CHECKED_IN"))
        return {QStringLiteral("Checked in"), BadgeTone::success, {checkOut}};
    if (status == QStringLiteral("CHECKED_OUT"))
        return {QStringLiteral("Checked out"), BadgeTone::neutral, {}};
    if (status == QStringLiteral("CANCELLED"))
        return {QStringLiteral("Cancelled"), BadgeTone::danger, {}};
    return {QStringLiteral("Booked"), BadgeTone::warning, {}};
}

QString reservationActionLabel(ReservationAction action) {
    switch (action) {
    case ReservationAction::checkIn:
        return QStringLiteral("Check in");
    case ReservationAction::checkOut:
        return QStringLiteral("Check out");
    case ReservationAction::cancel:
        return QStringLiteral("Cancel");
    }
    // Reached only by a value outside the enum.
    return {};
}

} // namespace brisklane

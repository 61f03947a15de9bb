/*
 * Rebuilds all its booking rows on every call and passes a row's button click on together with the
 * reservation it belongs to.
 */
#include "screens/rooms/booking_history.h"

#include "screens/rooms/booking_row.h"

namespace brisklane {

BookingHistory::BookingHistory(QWidget* parent)
    : ListCard(QStringLiteral("No bookings yet."), parent) {
    setObjectName(QStringLiteral("bookingHistory"));
}

void BookingHistory::showReservations(const QList<Reservation>& reservations,
                                      const QString& currencySymbol) {
    setTitle(QStringLiteral("Booking history (") + QString::number(reservations.size()) +
             QStringLiteral(")"));
    m_rows.clear();
    QList<QWidget*> widgets;
    for (const Reservation& reservation : reservations) {
        auto* row = new BookingRow(reservation, currencySymbol);
        // The lambda keeps its own copy of the reservation, because a click can come long after
        // the caller's list is gone.
        connect(row, &BookingRow::actionClicked, this,
                [this, reservation](ReservationAction action) {
                    emit actionClicked(reservation, action);
                });
        m_rows.append(row);
        widgets.append(row);
    }
    setRows(widgets);
}

} // namespace brisklane

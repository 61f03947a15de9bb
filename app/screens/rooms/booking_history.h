#pragma once

#include "components/list_card.h"
#include "models/reservation.h"
#include "screens/rooms/reservation_status_badge.h"

#include <QList>

namespace brisklane {

class BookingRow;

/// The "Booking history (n)" card: one BookingRow per reservation in the service's order, or
/// "No bookings yet.".
class BookingHistory : public ListCard {
    Q_OBJECT
public:
    explicit BookingHistory(QWidget* parent = nullptr);

    void showReservations(const QList<Reservation>& reservations, const QString& currencySymbol);

    QList<BookingRow*> rows() const { return m_rows; }

signals:
    void actionClicked(const brisklane::Reservation& reservation,
                       brisklane::ReservationAction action);

private:
    QList<BookingRow*> m_rows;
};

} // namespace brisklane

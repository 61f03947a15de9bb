#pragma once

#include "models/reservation.h"
#include "screens/rooms/reservation_status_badge.h"

#include <QWidget>

namespace brisklane {

/// The row's first line: the guest name, " · ", the room name.
QString bookingGuestLine(const Reservation& reservation);

/// The row's second line: the first ten characters (the date part) of the check-in and check-out
/// texts joined by " → ", then " · " and the phone when there is one.
QString bookingDatesLine(const Reservation& reservation);

/// One reservation of the booking history: guest and room over the dates and phone; at the right
/// the total, the status badge and the actions its status allows.
class BookingRow : public QWidget {
    Q_OBJECT
public:
    BookingRow(const Reservation& reservation, const QString& currencySymbol,
               QWidget* parent = nullptr);

signals:
    void actionClicked(brisklane::ReservationAction action);
};

} // namespace brisklane

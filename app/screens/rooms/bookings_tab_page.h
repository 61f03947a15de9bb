#pragma once

#include "models/reservation.h"
#include "models/room.h"
#include "screens/rooms/reservation_status_badge.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QPushButton;

namespace brisklane {

class AppState;
class BookingFormCard;
class BookingHistory;
class BookingsTabSession;
class FormCardHolder;

/// The hotel desk's "Bookings" tab: "New booking" (while there is a room to book), the booking
/// form while it is open, and the booking history. Shows its session and forwards the rows'
/// buttons to it.
class BookingsTabPage : public QWidget {
    Q_OBJECT
public:
    BookingsTabPage(AppState& state, BookingsTabSession& session, QWidget* parent = nullptr);

    BookingsTabSession& session() const { return m_session; }
    /// The form card while the form is open, else null.
    BookingFormCard* formCard() const;
    BookingHistory* history() const { return m_history; }

private:
    void showReservations();
    void showForm();
    void actionClicked(const Reservation& reservation, ReservationAction action);
    /// Asks first, then cancels the booking.
    QCoro::Task<> confirmCancel(Reservation reservation);

    AppState& m_state;
    BookingsTabSession& m_session;
    QPushButton* m_newBooking;
    BookingHistory* m_history;
    FormCardHolder* m_formCard;
};

} // namespace brisklane

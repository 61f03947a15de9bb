#pragma once

#include "models/booking_form.h"
#include "models/form_session.h"
#include "models/reservation.h"
#include "models/room.h"
#include "sessions/loaded_list.h"

#include <QList>
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;
class RoomsTabSession;

/// The hotel desk's "Bookings" tab without its widgets: the reservations as the service lists
/// them, the booking form with the bank name typed for a transfer, and the steps that check a
/// guest in and out or cancel a booking. Each step changes rooms too, so the rooms tab's list is
/// loaded after the reservations. The booking form shares its error and its saving with the
/// rooms tab's form. A step without a form tells its refusal through refused().
class BookingsTabSession : public QObject {
    Q_OBJECT
public:
    BookingsTabSession(AppState& state, RoomsTabSession& rooms, QObject* parent = nullptr);

    const QList<Reservation>& reservations() const { return m_reservations.records(); }
    /// The rooms a booking can be taken for.
    const QList<Room>& rooms() const;
    FormSession<BookingForm>& form() { return m_form; }
    const FormSession<BookingForm>& form() const { return m_form; }
    /// The name typed for the bank "Other"; it stays from one form to the next.
    const QString& bankName() const { return m_bankName; }
    bool isSaving() const;

public slots:
    void refresh();
    /// A new booking form for the room, in place of any open one; clears the error.
    void startBookingFor(const brisklane::Room& room);
    /// "New booking": a fresh form with no room, in place of any open one; clears the error.
    void newBooking();
    void cancelForm();
    void setBankName(const QString& name);
    void save();
    void checkIn(const brisklane::Reservation& reservation);
    void checkOut(const brisklane::Reservation& reservation);
    void cancel(const brisklane::Reservation& reservation);

signals:
    void reservationsChanged();
    /// The form, its error, the desk's saving, the rooms offered or the bank name changed.
    void formChanged();
    void refused(const QString& message);

private:
    void openForm(BookingForm form);
    QCoro::Task<> loadBoth();
    QCoro::Task<> sendBooking();
    /// Sends the request the step makes, then loads both lists.
    QCoro::Task<> moveReservation(QCoro::Task<Json> request);

    AppState& m_state;
    RoomsTabSession& m_rooms;
    LoadedList<Reservation> m_reservations{"reservations"};
    FormSession<BookingForm> m_form;
    QString m_bankName;
};

} // namespace brisklane

/*
 * Keeps the reservations and the booking form, and leans on the rooms session for the room list
 * and the saving state. A saved booking ends in loadBoth, and check-in, check-out and cancelling
 * hand loadBoth to refusedOrReloaded as their reload. Changes in the rooms session are passed on
 * as formChanged, since the form offers those rooms. The rooms session is held by reference and
 * must outlive this one.
 */
#include "sessions/bookings_tab_session.h"

#include "api/api_client.h"
#include "sessions/refusal_of.h"
#include "sessions/rooms_tab_session.h"
#include "state/app_state.h"

namespace brisklane {

BookingsTabSession::BookingsTabSession(AppState& state, RoomsTabSession& rooms, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_rooms(rooms) {
    m_rooms.shareProgressWith(m_form);
    connect(&m_reservations, &ListProgress::changed, this,
            &BookingsTabSession::reservationsChanged);
    connect(&m_form, &FormProgress::changed, this, &BookingsTabSession::formChanged);
    connect(&m_rooms, &RoomsTabSession::formChanged, this, &BookingsTabSession::formChanged);
    connect(&m_rooms, &RoomsTabSession::roomsChanged, this, &BookingsTabSession::formChanged);
}

const QList<Room>& BookingsTabSession::rooms() const {
    return m_rooms.rooms();
}

bool BookingsTabSession::isSaving() const {
    // Asks the rooms session, whose progress is shared with m_form, so save() also holds back
    // while the room form is being saved.
    return m_rooms.isSaving();
}

void BookingsTabSession::refresh() {
    m_reservations.load(m_state.api()->listReservations());
}

void BookingsTabSession::openForm(BookingForm form) {
    // Clears the refusal of an earlier attempt, which would otherwise appear on the fresh form.
    m_form.clearError();
    m_form.open(std::move(form));
}

void BookingsTabSession::startBookingFor(const Room& room) {
    openForm(BookingForm{.roomId = room.id});
}

void BookingsTabSession::newBooking() {
    openForm(BookingForm{});
}

void BookingsTabSession::cancelForm() {
    m_form.close();
}

void BookingsTabSession::setBankName(const QString& name) {
    m_bankName = name;
    emit formChanged();
}

QCoro::Task<> BookingsTabSession::loadBoth() {
    const QPointer self{this};
    // Reservations come first and rooms follow once that load has finished; the session may be
    // gone by then, hence the check between them.
    co_await m_reservations.load(m_state.api()->listReservations());
    if (self)
        co_await m_rooms.load();
}

void BookingsTabSession::save() {
    if (!isSaving())
        sendBooking();
}

QCoro::Task<> BookingsTabSession::sendBooking() {
    const QPointer self{this};
    // Copied when saving starts, so a name typed while the request runs does not alter the booking
    // being sent.
    const QString bankName = m_bankName;
    const FormSession<BookingForm>::Send send =
        [this, bankName](const BookingForm& form) -> QCoro::Task<> {
        co_await m_state.api()->createReservation(form.body(bankName));
    };
    const bool saved = co_await m_form.save(send);
    // Without a successful save nothing is reloaded. self is only a local here, so testing it is
    // fine even after the session is destroyed.
    if (self && saved)
        co_await loadBoth();
}

void BookingsTabSession::checkIn(const Reservation& reservation) {
    moveReservation(m_state.api()->checkInReservation(reservation.id));
}

void BookingsTabSession::checkOut(const Reservation& reservation) {
    moveReservation(m_state.api()->checkOutReservation(reservation.id));
}

void BookingsTabSession::cancel(const Reservation& reservation) {
    moveReservation(m_state.api()->cancelReservation(reservation.id));
}

// Not a coroutine itself: it passes on the task from refusedOrReloaded, giving it loadBoth as the
// member to run for the reload.
QCoro::Task<> BookingsTabSession::moveReservation(QCoro::Task<Json> request) {
    return refusedOrReloaded(this, std::move(request), &BookingsTabSession::loadBoth);
}

} // namespace brisklane

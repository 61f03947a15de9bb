/*
 * Connects the bookings session to the widgets of its tab. User actions go to the session through
 * signals, and the session's change signals bring its data back into the history and the form
 * card. FormCardHolder gets one function that builds the card and one that fills it. Cancelling a
 * booking is the one row action that waits for a confirmation first.
 */
#include "screens/rooms/bookings_tab_page.h"

#include "components/confirm_dialog.h"
#include "components/form_card_holder.h"
#include "components/transient_message.h"
#include "models/business_settings.h"
#include "screens/rooms/booking_form_card.h"
#include "screens/rooms/booking_history.h"
#include "screens/rooms/tab_column.h"
#include "sessions/bookings_tab_session.h"
#include "state/app_state.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

BookingsTabPage::BookingsTabPage(AppState& state, BookingsTabSession& session, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(session)
    , m_newBooking(addButton(QStringLiteral("New booking"), "newBookingButton"))
    , m_history(new BookingHistory) {
    connect(m_newBooking, &QPushButton::clicked, &m_session, &BookingsTabSession::newBooking);
    QVBoxLayout* column = tabColumn(this, m_newBooking);
    column->addWidget(m_history);

    // The lambdas below keep this reference, so the session has to outlive the page.
    auto& form = m_session.form();
    m_formCard = new FormCardHolder(
        form, column, 1,
        [this, &form] {
            auto* card = new BookingFormCard;
            connect(card, &BookingFormCard::edited, &form, &FormSession<BookingForm>::edit);
            connect(card, &BookingFormCard::bankNameEdited, &m_session,
                    &BookingsTabSession::setBankName);
            connect(card, &BookingFormCard::saveClicked, &m_session, &BookingsTabSession::save);
            connect(card, &BookingFormCard::cancelClicked, &m_session,
                    &BookingsTabSession::cancelForm);
            return card;
        },
        [this, &form](BookingFormCard& card) {
            // The form is dereferenced without a check, so this function may run only while a form
            // is open.
            card.showForm(*form.form(), m_session.rooms(), m_session.bankName(), form.error(),
                          m_session.isSaving());
        },
        this);
    connect(&m_session, &BookingsTabSession::formChanged, this, &BookingsTabPage::showForm);
    connect(&m_session, &BookingsTabSession::reservationsChanged, this,
            &BookingsTabPage::showReservations);
    connect(&m_session, &BookingsTabSession::refused, this,
            [this](const QString& message) { TransientMessage::show(this, message); });
    connect(m_history, &BookingHistory::actionClicked, this, &BookingsTabPage::actionClicked);
    // The rows take the theme's colours and the currency symbol when they are made.
    connect(&m_state, &AppState::changed, this, &BookingsTabPage::showReservations);
    // The signals report only later changes, so what the session already holds is shown once here.
    showReservations();
    showForm();
}

// The cast holds because the builder function given to the holder creates nothing but
// BookingFormCard. A null card stays null.
BookingFormCard* BookingsTabPage::formCard() const {
    return static_cast<BookingFormCard*>(m_formCard->card());
}

void BookingsTabPage::showReservations() {
    m_history->showReservations(m_session.reservations(), currencySymbolOf(m_state.settings()));
}

void BookingsTabPage::showForm() {
    // The button's state is set only here, so it follows formChanged and not reservationsChanged.
    m_newBooking->setEnabled(!m_session.rooms().isEmpty());
    m_formCard->update();
}

void BookingsTabPage::actionClicked(const Reservation& reservation, ReservationAction action) {
    switch (action) {
    case ReservationAction::checkIn:
        m_session.checkIn(reservation);
        break;
    case ReservationAction::checkOut:
        m_session.checkOut(reservation);
        break;
    case ReservationAction::cancel:
        // The returned task is not awaited: the coroutine starts at once and carries on by itself
        // after this method returns.
        confirmCancel(reservation);
        break;
    }
}

// Takes the reservation by value, because the coroutine outlives the call that started it. A
// reference could point to a row's data that was replaced while the dialog was open.
QCoro::Task<> BookingsTabPage::confirmCancel(Reservation reservation) {
    const QPointer self{this};
    const bool confirmed = co_await confirmAction(
        this, QStringLiteral("Cancel booking?"),
        QStringLiteral("Cancel ") + reservation.guestName + QStringLiteral("'s booking for ") +
            reservation.roomName + QStringLiteral("?"),
        QStringLiteral("Keep it"), QStringLiteral("Cancel booking"));
    // The page may have been destroyed while the dialog was waiting. self is tested first because
    // m_session is reached through this.
    if (self && confirmed)
        m_session.cancel(reservation);
}

} // namespace brisklane

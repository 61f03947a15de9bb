/*
 * Runs the hotel desk from a few fields: handlers change the tab, a form, the error or the saving
 * flag, then rebuild shows them. The grid and history are filled apart from it, by showRooms and
 * showReservations. Requests are coroutines that the slots start without waiting. Those that touch
 * the screen after a wait hold a QPointer to it and check that first, as the screen may be gone by
 * then. After a change the lists are loaded again rather than patched. Errors of the forms go to
 * the shared m_error, those of the other actions to a transient message.
 */
#include "screens/rooms_screen.h"

#include "api/api_client.h"
#include "components/choice_row.h"
#include "components/confirm_dialog.h"
#include "components/error_text.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "components/transient_message.h"
#include "models/business_settings.h"
#include "models/record_list.h"
#include "screens/rooms/booking_form_card.h"
#include "screens/rooms/booking_history.h"
#include "screens/rooms/room_form_card.h"
#include "screens/rooms/room_grid.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

QPushButton* addButton(const QString& text, const char* name) {
    auto* button = new QPushButton(themedIcon(QStringLiteral("add"), &AppTokens::text), text);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

/// A tab's page: its button at the right, then whatever the tab adds. Gives the page's column.
QVBoxLayout* tabPage(QWidget* page, QPushButton* button) {
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(button);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addLayout(top);
    return column;
}

// Not a coroutine itself: it hands back the client's task, which moveReservation awaits. Whatever
// is neither a check-in nor a check-out falls through to the cancellation, so a new action needs
// its own branch here.
QCoro::Task<Json> reservationRequest(ApiClient& api, ReservationAction action, QString id) {
    if (action == ReservationAction::checkIn)
        return api.checkInReservation(std::move(id));
    if (action == ReservationAction::checkOut)
        return api.checkOutReservation(std::move(id));
    return api.cancelReservation(std::move(id));
}

} // namespace

RoomsScreen::RoomsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_tabRow(new ChoiceRow({{QStringLiteral("Rooms"), QStringLiteral("roomsTabButton")},
                              {QStringLiteral("Bookings"), QStringLiteral("bookingsTabButton")}}))
    , m_roomsTab(new QWidget)
    , m_bookingsTab(new QWidget)
    , m_newBooking(addButton(QStringLiteral("New booking"), "newBookingButton"))
    , m_grid(new RoomGrid)
    , m_history(new BookingHistory) {
    setObjectName(QStringLiteral("roomsScreen"));

    auto* addRoomButton = addButton(QStringLiteral("Add room"), "addRoomButton");
    connect(addRoomButton, &QPushButton::clicked, this, &RoomsScreen::addRoom);
    connect(m_newBooking, &QPushButton::clicked, this, &RoomsScreen::newBooking);
    m_roomsColumn = tabPage(m_roomsTab, addRoomButton);
    m_roomsColumn->addWidget(m_grid);
    m_bookingsColumn = tabPage(m_bookingsTab, m_newBooking);
    m_bookingsColumn->addWidget(m_history);

    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(new PageHeader(
        QStringLiteral("Rooms & bookings"),
        QStringLiteral("Onboard rooms, take reservations, and manage check-in/check-out.")));
    column->addWidget(m_tabRow);
    column->addWidget(m_roomsTab);
    column->addWidget(m_bookingsTab);
    column->addStretch(1);

    m_tabRow->setObjectName(QStringLiteral("roomsTabRow"));
    // The cast needs RoomsTab in the same order as the choices given to the row: 0 is rooms, 1 is
    // bookings.
    connect(m_tabRow, &ChoiceRow::chosen, this,
            [this](int index) { showTab(static_cast<RoomsTab>(index)); });
    connect(m_grid, &RoomGrid::actionClicked, this, &RoomsScreen::roomActionClicked);
    connect(m_history, &BookingHistory::actionClicked, this,
            &RoomsScreen::reservationActionClicked);
    // The cards and rows take the theme's colours and the currency symbol when they are made.
    connect(&m_state, &AppState::changed, this, [this] {
        showRooms();
        showReservations();
    });

    // The columns and lists must exist by now, as rebuild may insert cards into the one and
    // showRooms fills the other. The still empty lists are shown first; the loads start last and
    // show their answers when they arrive.
    showRooms();
    showReservations();
    rebuild();
    refreshRooms();
    refreshReservations();
}

// Brings the tab row, pages, button and form cards in line with the fields, so it can follow any
// change to them. The grid and history are left out: they are filled when a list or the app state
// changes, not on each edit of a form.
void RoomsScreen::rebuild() {
    m_tabRow->showChosen(static_cast<int>(m_tab));
    m_roomsTab->setVisible(m_tab == RoomsTab::rooms);
    m_bookingsTab->setVisible(m_tab == RoomsTab::bookings);
    // Off until a load brings at least one room, which is why loadRooms calls rebuild as well as
    // showRooms.
    m_newBooking->setEnabled(!m_rooms.isEmpty());
    showRoomFormCard();
    showBookingFormCard();
}

void RoomsScreen::showRooms() {
    m_grid->showRooms(m_rooms, currencySymbolOf(m_state.settings()));
}

void RoomsScreen::showReservations() {
    m_history->showReservations(m_reservations, currencySymbolOf(m_state.settings()));
}

// The cards are made when a form opens, so that each starts from its own form's values.
void RoomsScreen::showRoomFormCard() {
    // A form without a card gets one, a card without a form is dropped, and a card that has its
    // form is only updated. Past these branches a card therefore implies a form, which the
    // dereference below relies on.
    if (m_roomForm && !m_roomFormCard) {
        m_roomFormCard = new RoomFormCard;
        connect(m_roomFormCard, &RoomFormCard::edited, this, [this](const RoomForm& form) {
            // Stored before rebuild, because rebuild hands m_roomForm back to the card; the other
            // way round the card would be given the old values.
            m_roomForm = form;
            rebuild();
        });
        connect(m_roomFormCard, &RoomFormCard::saveClicked, this, &RoomsScreen::saveRoom);
        connect(m_roomFormCard, &RoomFormCard::cancelClicked, this, &RoomsScreen::cancelRoomForm);
        // Item 0 of the column is the row with the button, so 1 puts the card between it and the
        // grid.
        m_roomsColumn->insertWidget(1, m_roomFormCard);
        m_roomFormCard->show();
    } else if (!m_roomForm) {
        dropRoomFormCard();
    }
    if (m_roomFormCard)
        m_roomFormCard->showForm(*m_roomForm, m_error, m_saving);
}

// Works like showRoomFormCard, but the card is also given the room list and the bank name, which
// the screen keeps outside the form.
void RoomsScreen::showBookingFormCard() {
    if (m_bookingForm && !m_bookingFormCard) {
        m_bookingFormCard = new BookingFormCard;
        connect(m_bookingFormCard, &BookingFormCard::edited, this, [this](const BookingForm& form) {
            m_bookingForm = form;
            rebuild();
        });
        connect(m_bookingFormCard, &BookingFormCard::bankNameEdited, this,
                [this](const QString& name) {
                    m_bankName = name;
                    rebuild();
                });
        connect(m_bookingFormCard, &BookingFormCard::saveClicked, this, &RoomsScreen::saveBooking);
        connect(m_bookingFormCard, &BookingFormCard::cancelClicked, this,
                &RoomsScreen::cancelBookingForm);
        m_bookingsColumn->insertWidget(1, m_bookingFormCard);
        m_bookingFormCard->show();
    } else if (!m_bookingForm) {
        dropBookingFormCard();
    }
    if (m_bookingFormCard)
        m_bookingFormCard->showForm(*m_bookingForm, m_rooms, m_bankName, m_error, m_saving);
}

// A card goes once control is back in the event loop, as its own buttons may be what closed it.
void RoomsScreen::dropRoomFormCard() {
    if (!m_roomFormCard)
        return;
    m_roomFormCard->hide();
    m_roomFormCard->deleteLater();
    // Cleared now, although the card lives on until the event loop deletes it, so that the next
    // showRoomFormCard makes a new card instead of using this one.
    m_roomFormCard = nullptr;
}

void RoomsScreen::dropBookingFormCard() {
    if (!m_bookingFormCard)
        return;
    m_bookingFormCard->hide();
    m_bookingFormCard->deleteLater();
    m_bookingFormCard = nullptr;
}

void RoomsScreen::showTab(RoomsTab tab) {
    m_tab = tab;
    rebuild();
}

void RoomsScreen::refreshRooms() {
    loadRoomsQuietly();
}

void RoomsScreen::refreshReservations() {
    loadReservationsQuietly();
}

// Lets a failure through to its caller: sendRoom turns it into m_error, while loadRoomsQuietly
// swallows it. m_rooms is assigned only once the answer is there, so a failed request leaves the
// old list in place.
QCoro::Task<> RoomsScreen::loadRooms() {
    const QPointer self{this};
    const Json answer = co_await m_state.api()->listRooms();
    if (!self)
        co_return;
    m_rooms = recordsFrom<Room>(answer, "rooms");
    showRooms();
    rebuild();
}

QCoro::Task<> RoomsScreen::loadReservations() {
    const QPointer self{this};
    const Json answer = co_await m_state.api()->listReservations();
    if (!self)
        co_return;
    m_reservations = recordsFrom<Reservation>(answer, "reservations");
    // Needs no rebuild, unlike loadRooms, as nothing that rebuild shows depends on the
    // reservations.
    showReservations();
}

// refreshRooms starts this without awaiting it, so there is no caller to take an exception and it
// has to end here.
QCoro::Task<> RoomsScreen::loadRoomsQuietly() {
    try {
        co_await loadRooms();
    } catch (const std::exception&) {
        // A failed load leaves the cards as they were.
    }
}

QCoro::Task<> RoomsScreen::loadReservationsQuietly() {
    try {
        co_await loadReservations();
    } catch (const std::exception&) {
        // A failed load leaves the history as it was.
    }
}

void RoomsScreen::roomActionClicked(const Room& room, RoomAction action) {
    switch (action) {
    case RoomAction::book:
        startBookingFor(room);
        break;
    // Both lead to the same toggle: the new status follows from the room's present one, not from
    // which button was clicked.
    case RoomAction::markAvailable:
    case RoomAction::markMaintenance:
        toggleMaintenance(room);
        break;
    case RoomAction::edit:
        editRoom(room);
        break;
    case RoomAction::remove:
        deleteRoom(room);
        break;
    }
}

void RoomsScreen::reservationActionClicked(const Reservation& reservation,
                                           ReservationAction action) {
    switch (action) {
    case ReservationAction::checkIn:
        checkIn(reservation);
        break;
    case ReservationAction::checkOut:
        checkOut(reservation);
        break;
    case ReservationAction::cancel:
        cancel(reservation);
        break;
    }
}

void RoomsScreen::addRoom() {
    // showRoomFormCard would keep an open card, which would then go on from the old form's values,
    // so it is dropped before the new form is set. The same goes for editRoom, startBookingFor and
    // newBooking.
    dropRoomFormCard();
    m_roomForm = RoomForm{};
    m_error.reset();
    rebuild();
}

void RoomsScreen::editRoom(const Room& room) {
    dropRoomFormCard();
    m_roomForm = RoomForm::of(room);
    m_error.reset();
    rebuild();
}

void RoomsScreen::cancelRoomForm() {
    m_roomForm.reset();
    rebuild();
}

// A click during a save does nothing, as m_saving stays set until the reload that follows has
// ended. The form is passed as a copy, so later edits or a reset of m_roomForm don't reach the
// request under way.
void RoomsScreen::saveRoom() {
    if (m_roomForm && !m_saving)
        sendRoom(*m_roomForm);
}

// Validates, sends, then reloads. The form is emptied only after the request has succeeded, so
// after a refusal the card stays open with its values and the error. A form with a room id updates
// that room; one without creates a room.
QCoro::Task<> RoomsScreen::sendRoom(RoomForm form) {
    const QPointer self{this};
    m_error = form.validationError();
    rebuild();
    if (m_error)
        co_return;
    m_saving = true;
    rebuild();
    try {
        const Json body = form.body();
        if (form.roomId)
            co_await m_state.api()->updateRoom(*form.roomId, body);
        else
            co_await m_state.api()->createRoom(body);
        if (!self)
            co_return;
        m_roomForm.reset();
        rebuild();
        co_await loadRooms();
    } catch (const std::exception& error) {
        if (self)
            m_error = errorText(error);
    }
    if (!self)
        co_return;
    // Reached after success and failure alike; were the flag left set, neither form could be saved
    // again.
    m_saving = false;
    rebuild();
}

void RoomsScreen::toggleMaintenance(const Room& room) {
    switchMaintenance(room);
}

// Takes the room by value, since a reference could outlive what it points to while the request
// runs. A failure is shown and skips the reload.
QCoro::Task<> RoomsScreen::switchMaintenance(Room room) {
    const QPointer self{this};
    try {
        const QString status = room.status == QStringLiteral("MAINTENANCE")
                                   ? QStringLiteral("AVAILABLE")
                                   : QStringLiteral("MAINTENANCE");
        co_await m_state.api()->setRoomStatus(room.id, status);
    } catch (const std::exception& error) {
        if (self)
            TransientMessage::show(this, errorText(error));
        co_return;
    }
    if (self)
        co_await loadRoomsQuietly();
}

void RoomsScreen::deleteRoom(const Room& room) {
    removeRoom(room);
}

QCoro::Task<> RoomsScreen::removeRoom(Room room) {
    const QPointer self{this};
    try {
        const bool confirmed = co_await confirmAction(
            this, QStringLiteral("Delete room?"),
            QStringLiteral("Delete \"") + room.name +
                QStringLiteral("\"? Rooms with any booking history can't be deleted — mark it "
                               "as maintenance instead."),
            QStringLiteral("Cancel"), QStringLiteral("Delete"));
        // The dialog is a wait like any request, so the screen may have gone while it was open;
        // self is checked before m_state is used.
        if (!self || !confirmed)
            co_return;
        co_await m_state.api()->deleteRoom(room.id);
    } catch (const std::exception& error) {
        if (self)
            TransientMessage::show(this, errorText(error));
        co_return;
    }
    if (self)
        co_await loadRoomsQuietly();
}

void RoomsScreen::startBookingFor(const Room& room) {
    dropBookingFormCard();
    // Set directly, as showTab would rebuild once before the new form is there.
    m_tab = RoomsTab::bookings;
    m_bookingForm = BookingForm{.roomId = room.id};
    m_error.reset();
    rebuild();
}

void RoomsScreen::newBooking() {
    dropBookingFormCard();
    m_bookingForm = BookingForm{};
    m_error.reset();
    rebuild();
}

void RoomsScreen::cancelBookingForm() {
    m_bookingForm.reset();
    rebuild();
}

void RoomsScreen::saveBooking() {
    if (m_bookingForm && !m_saving)
        sendBooking(*m_bookingForm, m_bankName);
}

// Takes the same course as sendRoom, with two reloads: the history first, then the rooms, whose
// state a new booking may have changed at the service.
QCoro::Task<> RoomsScreen::sendBooking(BookingForm form, QString bankName) {
    const QPointer self{this};
    m_error = form.validationError();
    rebuild();
    if (m_error)
        co_return;
    m_saving = true;
    rebuild();
    try {
        const Json body = form.body(bankName);
        co_await m_state.api()->createReservation(body);
        if (!self)
            co_return;
        m_bookingForm.reset();
        rebuild();
        co_await loadReservations();
        if (!self)
            co_return;
        co_await loadRooms();
    } catch (const std::exception& error) {
        if (self)
            m_error = errorText(error);
    }
    if (!self)
        co_return;
    m_saving = false;
    rebuild();
}

void RoomsScreen::checkIn(const Reservation& reservation) {
    moveReservation(reservation, ReservationAction::checkIn);
}

void RoomsScreen::checkOut(const Reservation& reservation) {
    moveReservation(reservation, ReservationAction::checkOut);
}

void RoomsScreen::cancel(const Reservation& reservation) {
    moveReservation(reservation, ReservationAction::cancel);
}

// The common course of the three booking steps, of which only a cancellation asks first. The two
// reloads are the quiet ones, so a failed load of the history doesn't keep the rooms from being
// loaded.
QCoro::Task<> RoomsScreen::moveReservation(Reservation reservation, ReservationAction action) {
    const QPointer self{this};
    try {
        if (action == ReservationAction::cancel) {
            const bool confirmed = co_await confirmAction(
                this, QStringLiteral("Cancel booking?"),
                QStringLiteral("Cancel ") + reservation.guestName +
                    QStringLiteral("'s booking for ") + reservation.roomName + QStringLiteral("?"),
                QStringLiteral("Keep it"), QStringLiteral("Cancel booking"));
            if (!self || !confirmed)
                co_return;
        }
        co_await reservationRequest(*m_state.api(), action, reservation.id);
    } catch (const std::exception& error) {
        if (self)
            TransientMessage::show(this, errorText(error));
        co_return;
    }
    if (!self)
        co_return;
    co_await loadReservationsQuietly();
    if (self)
        co_await loadRoomsQuietly();
}

} // namespace brisklane

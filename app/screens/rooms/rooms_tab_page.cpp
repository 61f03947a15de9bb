/*
 * Connects the rooms session to the room grid and the room form. Buttons on the cards arrive in
 * actionClicked(), which passes most of them to the session, hands booking on as a signal and asks
 * before a deletion. Changes in the session come back through its signals and redraw the grid or
 * update the form card.
 */
#include "screens/rooms/rooms_tab_page.h"

#include "components/confirm_dialog.h"
#include "components/form_card_holder.h"
#include "components/transient_message.h"
#include "models/business_settings.h"
#include "screens/rooms/room_form_card.h"
#include "screens/rooms/room_grid.h"
#include "screens/rooms/tab_column.h"
#include "sessions/rooms_tab_session.h"
#include "state/app_state.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

RoomsTabPage::RoomsTabPage(AppState& state, RoomsTabSession& session, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(session)
    , m_grid(new RoomGrid) {
    auto* add = addButton(QStringLiteral("Add room"), "addRoomButton");
    connect(add, &QPushButton::clicked, &m_session, &RoomsTabSession::addRoom);
    QVBoxLayout* column = tabColumn(this, add);
    column->addWidget(m_grid);

    // Kept by reference in the lambdas below, so the session must outlive this page.
    auto& form = m_session.form();
    m_formCard = new FormCardHolder(
        form, column, 1,
        [this, &form] {
            auto* card = new RoomFormCard;
            connect(card, &RoomFormCard::edited, &form, &FormSession<RoomForm>::edit);
            connect(card, &RoomFormCard::saveClicked, &m_session, &RoomsTabSession::save);
            connect(card, &RoomFormCard::cancelClicked, &m_session, &RoomsTabSession::cancelForm);
            return card;
        },
        [this, &form](RoomFormCard& card) {
            // Dereferences the form unchecked and so relies on being called only while one is
            // open.
            card.showForm(*form.form(), form.error(), m_session.isSaving());
        },
        this);
    // The other form's saving shows here too.
    connect(&m_session, &RoomsTabSession::formChanged, m_formCard, &FormCardHolder::update);
    connect(&m_session, &RoomsTabSession::roomsChanged, this, &RoomsTabPage::showRooms);
    connect(&m_session, &RoomsTabSession::refused, this,
            [this](const QString& message) { TransientMessage::show(this, message); });
    connect(m_grid, &RoomGrid::actionClicked, this, &RoomsTabPage::actionClicked);
    // The cards take the theme's colours and the currency symbol when they are made.
    connect(&m_state, &AppState::changed, this, &RoomsTabPage::showRooms);
    // Shows the rooms the session already has; roomsChanged covers only what comes later.
    showRooms();
}

// The holder's builder function makes only RoomFormCard, which is what makes this cast valid;
// without a card the result is null.
RoomFormCard* RoomsTabPage::formCard() const {
    return static_cast<RoomFormCard*>(m_formCard->card());
}

void RoomsTabPage::showRooms() {
    m_grid->showRooms(m_session.rooms(), currencySymbolOf(m_state.settings()));
}

void RoomsTabPage::actionClicked(const Room& room, RoomAction action) {
    switch (action) {
    case RoomAction::book:
        // Booking belongs to the other tab, so this page only passes the room on to whoever is
        // connected.
        emit bookClicked(room);
        break;
    // Both actions share one toggle. A card offers at most one of them, according to the room's
    // status, so the toggle goes the way the button says.
    case RoomAction::markAvailable:
    case RoomAction::markMaintenance:
        m_session.toggleMaintenance(room);
        break;
    case RoomAction::edit:
        m_session.editRoom(room);
        break;
    case RoomAction::remove:
        confirmRemoval(room);
        break;
    }
}

// The room is copied into the coroutine, since the card and list it came from may be replaced
// before the user answers.
QCoro::Task<> RoomsTabPage::confirmRemoval(Room room) {
    // Becomes null if the page is destroyed while the dialog is open; the check after the wait
    // then keeps m_session from being reached through a dead page.
    const QPointer self{this};
    const bool confirmed = co_await confirmAction(
        this, QStringLiteral("Delete room?"),
        QStringLiteral("Delete \"") + room.name +
            QStringLiteral("\"? Rooms with any booking history can't be deleted — mark it "
                           "as maintenance instead."),
        QStringLiteral("Cancel"), QStringLiteral("Delete"));
    if (self && confirmed)
        m_session.remove(room);
}

} // namespace brisklane

#pragma once

#include "models/room.h"
#include "screens/rooms/room_status_badge.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;
class FormCardHolder;
class RoomFormCard;
class RoomGrid;
class RoomsTabSession;

/// The hotel desk's "Rooms" tab: "Add room", the room form while it is open, and the rooms as
/// cards. Shows its session and forwards the cards' buttons to it; "Book" goes to the desk.
class RoomsTabPage : public QWidget {
    Q_OBJECT
public:
    RoomsTabPage(AppState& state, RoomsTabSession& session, QWidget* parent = nullptr);

    RoomsTabSession& session() const { return m_session; }
    /// The form card while the form is open, else null.
    RoomFormCard* formCard() const;
    RoomGrid* grid() const { return m_grid; }

signals:
    void bookClicked(const brisklane::Room& room);

private:
    void showRooms();
    void actionClicked(const Room& room, RoomAction action);
    /// Asks first, then deletes the room.
    QCoro::Task<> confirmRemoval(Room room);

    AppState& m_state;
    RoomsTabSession& m_session;
    RoomGrid* m_grid;
    FormCardHolder* m_formCard;
};

} // namespace brisklane

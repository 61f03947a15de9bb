#pragma once

#include "models/room.h"
#include "screens/rooms/room_status_badge.h"

#include <QList>
#include <QWidget>

class QLabel;

namespace brisklane {

class FlowLayout;
class RoomCard;
class SectionCard;

/// The rooms as cards in a wrapping grid, in the service's order, or a card saying there are
/// none yet.
class RoomGrid : public QWidget {
    Q_OBJECT
public:
    explicit RoomGrid(QWidget* parent = nullptr);

    /// Replaces the cards. The old ones go once control is back in the event loop, so a card may
    /// ask for this from its own button.
    void showRooms(const QList<Room>& rooms, const QString& currencySymbol);

    QList<RoomCard*> cards() const { return m_cards; }

signals:
    void actionClicked(const brisklane::Room& room, brisklane::RoomAction action);

private:
    FlowLayout* m_flow;
    SectionCard* m_empty;
    QList<RoomCard*> m_cards;
};

} // namespace brisklane

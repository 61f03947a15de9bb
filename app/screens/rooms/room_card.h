#pragma once

#include "models/room.h"
#include "screens/rooms/room_status_badge.h"

#include <QFrame>

namespace brisklane {

/// The name of the guest of a room's active reservation, or none when it has none.
std::optional<QString> activeGuestName(const Room& room);

/// One room of the rooms tab: name and status badge, type, rate per night, how often it was
/// booked, the guest staying in it, notes, and the actions its status allows.
class RoomCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int width = 280;

    RoomCard(const Room& room, const QString& currencySymbol, QWidget* parent = nullptr);

signals:
    void actionClicked(brisklane::RoomAction action);
};

} // namespace brisklane

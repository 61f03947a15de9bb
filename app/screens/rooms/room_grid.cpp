/*
 * Shows the rooms as cards, replacing all of them on each showRooms() call, and passes card clicks
 * on with their room. The empty notice stays in the layout permanently and is only shown or
 * hidden.
 */
#include "screens/rooms/room_grid.h"

#include "components/flow_layout.h"
#include "components/section_card.h"
#include "components/text_style.h"
#include "screens/rooms/room_card.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int roomCardGap = 14;

} // namespace

RoomGrid::RoomGrid(QWidget* parent)
    : QWidget(parent)
    , m_flow(new FlowLayout(roomCardGap, roomCardGap))
    , m_empty(new SectionCard(styledLabel(QStringLiteral("No rooms added yet."), TextStyle::muted),
                              24)) {
    setObjectName(QStringLiteral("roomGrid"));
    m_empty->setObjectName(QStringLiteral("noRoomsCard"));
    m_flow->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_empty);
    layout->addLayout(m_flow);
}

void RoomGrid::showRooms(const QList<Room>& rooms, const QString& currencySymbol) {
    // takeAt() hands over the layout item but leaves its widget alive. The widget is hidden at
    // once because deleteLater() acts only later, and the old card would otherwise stay visible
    // among the new ones.
    while (QLayoutItem* item = m_flow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Dropped here so that cards() never returns cards awaiting deletion.
    m_cards.clear();
    for (const Room& room : rooms) {
        auto* card = new RoomCard(room, currencySymbol);
        connect(card, &RoomCard::actionClicked, this,
                [this, room](RoomAction action) { emit actionClicked(room, action); });
        m_flow->addWidget(card);
        m_cards.append(card);
    }
    m_empty->setVisible(rooms.isEmpty());
}

} // namespace brisklane

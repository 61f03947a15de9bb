/*
 * Shows two tab buttons and reports which one was clicked. A click only emits tabChosen(); the
 * highlight does not move until the owner answers with showTab(), so the owner alone decides which
 * tab is current.
 */
#include "screens/rooms/rooms_tab_row.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace brisklane {

namespace {

QPushButton* tabButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumWidth(110);
    return button;
}

void setFilled(QPushButton* button, bool filled) {
    const QString variant = filled ? QStringLiteral("filled") : QString();
    // Skips the costly repolish when nothing changes. A property that was never set reads as an
    // empty string, so a new button already counts as not filled.
    if (button->property("variant").toString() == variant)
        return;
    button->setProperty("variant", variant);
    // The style sheet reads the property only when the button is polished again.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

} // namespace

RoomsTabRow::RoomsTabRow(QWidget* parent)
    : QWidget(parent)
    , m_rooms(tabButton(QStringLiteral("Rooms"), "roomsTabButton"))
    , m_bookings(tabButton(QStringLiteral("Bookings"), "bookingsTabButton")) {
    setObjectName(QStringLiteral("roomsTabRow"));
    connect(m_rooms, &QPushButton::clicked, this, [this] { emit tabChosen(RoomsTab::rooms); });
    connect(m_bookings, &QPushButton::clicked, this,
            [this] { emit tabChosen(RoomsTab::bookings); });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_rooms);
    row->addWidget(m_bookings);
    row->addStretch(1);
}

// Both buttons are set on each call, so the previously filled one is cleared and exactly one stays
// filled.
void RoomsTabRow::showTab(RoomsTab tab) {
    setFilled(m_rooms, tab == RoomsTab::rooms);
    setFilled(m_bookings, tab == RoomsTab::bookings);
}

} // namespace brisklane

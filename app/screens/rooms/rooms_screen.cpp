/*
 * Holds the sessions of both tabs and switches between their pages. The pages exist from the start
 * and are only shown or hidden, so a half-filled form survives a switch.
 */
#include "screens/rooms/rooms_screen.h"

#include "components/choice_row.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "screens/rooms/bookings_tab_page.h"
#include "screens/rooms/rooms_tab_page.h"

#include <QVBoxLayout>

namespace brisklane {

RoomsScreen::RoomsScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_rooms(state)
    , m_bookings(state, m_rooms)
    , m_tabRow(new ChoiceRow({{QStringLiteral("Rooms"), QStringLiteral("roomsTabButton")},
                              {QStringLiteral("Bookings"), QStringLiteral("bookingsTabButton")}}))
    , m_roomsTab(new RoomsTabPage(state, m_rooms))
    , m_bookingsTab(new BookingsTabPage(state, m_bookings)) {
    setObjectName(QStringLiteral("roomsScreen"));

    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(new PageHeader(
        QStringLiteral("Rooms & bookings"),
        QStringLiteral("Onboard rooms, take reservations, and manage check-in/check-out.")));
    column->addWidget(m_tabRow);
    column->addWidget(m_roomsTab);
    column->addWidget(m_bookingsTab);
    column->addStretch(1);

    m_tabRow->setObjectName(QStringLiteral("roomsTabRow"));
    connect(m_tabRow, &ChoiceRow::chosen, this,
            [this](int index) { showTab(static_cast<RoomsTab>(index)); });
    connect(m_roomsTab, &RoomsTabPage::bookClicked, this, &RoomsScreen::startBookingFor);

    // Comes after the pages were added to the layout, because showing a widget without a parent
    // would open it as a window.
    showTab(m_tab);
    // The pages connected to the sessions in their constructors, so they receive what these loads
    // report.
    m_rooms.refresh();
    m_bookings.refresh();
}

void RoomsScreen::showTab(RoomsTab tab) {
    m_tab = tab;
    m_tabRow->showChosen(static_cast<int>(m_tab));
    m_roomsTab->setVisible(m_tab == RoomsTab::rooms);
    m_bookingsTab->setVisible(m_tab == RoomsTab::bookings);
}

void RoomsScreen::startBookingFor(const Room& room) {
    m_bookings.startBookingFor(room);
    showTab(RoomsTab::bookings);
}

} // namespace brisklane

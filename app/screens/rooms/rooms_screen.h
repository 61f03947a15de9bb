#pragma once

#include "sessions/bookings_tab_session.h"
#include "sessions/rooms_tab_session.h"

#include <QWidget>

namespace brisklane {

/// The two tabs of the hotel desk, in the order their buttons show.
enum class RoomsTab { rooms, bookings };

class AppState;
class BookingsTabPage;
class ChoiceRow;
class RoomsTabPage;

/// "Rooms & bookings", the hotel desk: a "Rooms" tab to onboard rooms and take them in and out of
/// service, and a "Bookings" tab to take reservations and check guests in and out. The service
/// decides what each step does to a room; the tabs reload and show it. Both tabs' forms share one
/// error and one saving flag, and switching tabs keeps both forms.
class RoomsScreen : public QWidget {
    Q_OBJECT
public:
    explicit RoomsScreen(AppState& state, QWidget* parent = nullptr);

    RoomsTab tab() const { return m_tab; }
    RoomsTabPage* roomsTab() const { return m_roomsTab; }
    BookingsTabPage* bookingsTab() const { return m_bookingsTab; }

public slots:
    void showTab(brisklane::RoomsTab tab);
    /// "Book": the bookings tab with a new booking form for the room.
    void startBookingFor(const brisklane::Room& room);

private:
    RoomsTabSession m_rooms;
    BookingsTabSession m_bookings;
    RoomsTab m_tab = RoomsTab::rooms;

    ChoiceRow* m_tabRow;
    RoomsTabPage* m_roomsTab;
    BookingsTabPage* m_bookingsTab;
};

} // namespace brisklane

#pragma once

#include "models/reservation.h"
#include "models/room.h"
#include "screens/rooms/booking_form.h"
#include "screens/rooms/reservation_status_badge.h"
#include "screens/rooms/room_form.h"
#include "screens/rooms/room_status_badge.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QPushButton;
class QVBoxLayout;

namespace brisklane {

/// The two tabs of the hotel desk, in the order their buttons show.
enum class RoomsTab { rooms, bookings };

class AppState;
class BookingFormCard;
class BookingHistory;
class RoomFormCard;
class RoomGrid;
class ChoiceRow;

/// "Rooms & bookings", the hotel desk: a "Rooms" tab to onboard rooms and take them in and out of
/// service, and a "Bookings" tab to take reservations and check guests in and out. The service
/// decides what each step does to a room; the screen reloads and shows it. Both tabs share one
/// error and one saving flag, and switching tabs keeps both forms.
class RoomsScreen : public QWidget {
    Q_OBJECT
public:
    explicit RoomsScreen(AppState& state, QWidget* parent = nullptr);

    RoomsTab tab() const { return m_tab; }
    const QList<Room>& rooms() const { return m_rooms; }
    const QList<Reservation>& reservations() const { return m_reservations; }
    const std::optional<RoomForm>& roomForm() const { return m_roomForm; }
    const std::optional<BookingForm>& bookingForm() const { return m_bookingForm; }
    const QString& bankName() const { return m_bankName; }
    const std::optional<QString>& error() const { return m_error; }
    bool isSaving() const { return m_saving; }

    /// The form cards while their form is open, else null.
    RoomFormCard* roomFormCard() const { return m_roomFormCard; }
    BookingFormCard* bookingFormCard() const { return m_bookingFormCard; }
    RoomGrid* roomGrid() const { return m_grid; }
    BookingHistory* bookingHistory() const { return m_history; }

public slots:
    void showTab(brisklane::RoomsTab tab);
    void refreshRooms();
    void refreshReservations();

    /// "Add room": a fresh room form in place of any open one; clears the error.
    void addRoom();
    /// A room form loaded from the room, in place of any open one; clears the error.
    void editRoom(const brisklane::Room& room);
    /// Closes the room form; the error stays until a form is opened again.
    void cancelRoomForm();
    void saveRoom();
    /// Takes a room in maintenance back into service, and any other out of it.
    void toggleMaintenance(const brisklane::Room& room);
    /// Asks first; the service refuses a room with booking history.
    void deleteRoom(const brisklane::Room& room);

    /// "Book": the bookings tab with a new booking form for the room, in one rebuild.
    void startBookingFor(const brisklane::Room& room);
    /// "New booking": a fresh form with no room, in place of any open one; clears the error.
    void newBooking();
    void cancelBookingForm();
    void saveBooking();
    void checkIn(const brisklane::Reservation& reservation);
    void checkOut(const brisklane::Reservation& reservation);
    /// Asks first, then cancels the booking.
    void cancel(const brisklane::Reservation& reservation);

private:
    void rebuild();
    void showRooms();
    void showReservations();
    void showRoomFormCard();
    void showBookingFormCard();
    void dropRoomFormCard();
    void dropBookingFormCard();
    void roomActionClicked(const Room& room, RoomAction action);
    void reservationActionClicked(const Reservation& reservation, ReservationAction action);

    /// Load their list; throw what the request throws.
    QCoro::Task<> loadRooms();
    QCoro::Task<> loadReservations();
    QCoro::Task<> loadRoomsQuietly();
    QCoro::Task<> loadReservationsQuietly();
    QCoro::Task<> sendRoom(RoomForm form);
    QCoro::Task<> switchMaintenance(Room room);
    QCoro::Task<> removeRoom(Room room);
    QCoro::Task<> sendBooking(BookingForm form, QString bankName);
    QCoro::Task<> moveReservation(Reservation reservation, ReservationAction action);

    AppState& m_state;
    RoomsTab m_tab = RoomsTab::rooms;
    QList<Room> m_rooms;
    QList<Reservation> m_reservations;
    std::optional<RoomForm> m_roomForm;
    std::optional<BookingForm> m_bookingForm;
    QString m_bankName;
    std::optional<QString> m_error;
    bool m_saving = false;

    ChoiceRow* m_tabRow;
    QWidget* m_roomsTab;
    QWidget* m_bookingsTab;
    QVBoxLayout* m_roomsColumn = nullptr;
    QVBoxLayout* m_bookingsColumn = nullptr;
    QPushButton* m_newBooking;
    RoomFormCard* m_roomFormCard = nullptr;
    BookingFormCard* m_bookingFormCard = nullptr;
    RoomGrid* m_grid;
    BookingHistory* m_history;
};

} // namespace brisklane

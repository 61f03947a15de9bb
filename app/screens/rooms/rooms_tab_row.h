#pragma once

#include <QWidget>

class QPushButton;

namespace brisklane {

/// The two tabs of the hotel desk.
enum class RoomsTab { rooms, bookings };

/// The "Rooms" and "Bookings" tab buttons: the shown tab's is filled, the other outlined.
class RoomsTabRow : public QWidget {
    Q_OBJECT
public:
    explicit RoomsTabRow(QWidget* parent = nullptr);

    void showTab(RoomsTab tab);

signals:
    void tabChosen(brisklane::RoomsTab tab);

private:
    QPushButton* m_rooms;
    QPushButton* m_bookings;
};

} // namespace brisklane

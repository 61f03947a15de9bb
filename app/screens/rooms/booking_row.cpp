/*
 * Builds one booking history line from a reservation, entirely in the constructor; the row keeps
 * no copy, so a changed reservation needs a new row. The two text helpers fill the left side,
 * while reservationStatusBadge turns the status into a badge and a list of actions. Each action
 * becomes a button, and its click goes out as actionClicked with that action.
 */
#include "screens/rooms/booking_row.h"

#include "components/elided_label.h"
#include "components/money.h"
#include "components/row_button.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int bookingTotalWidth = 110;
constexpr int statusWidth = 260;
constexpr qsizetype dateLength = 10;

QPushButton* actionButton(ReservationAction action) {
    // Indexed by the enum's value, so the names must stay in the order checkIn, checkOut, cancel.
    // An action added to the enum without a name here would read past the end of the array.
    static const char* const names[] = {"checkInButton", "checkOutButton", "cancelBookingButton"};
    const QString name = QString::fromLatin1(names[static_cast<int>(action)]);
    return action == ReservationAction::cancel
               ? dangerRowButton(reservationActionLabel(action), name)
               : rowButton(reservationActionLabel(action), name);
}

} // namespace

QString bookingGuestLine(const Reservation& reservation) {
    return reservation.guestName + QStringLiteral(" · ") + reservation.roomName;
}

QString bookingDatesLine(const Reservation& reservation) {
    // left() returns a shorter text whole, so an empty check-out simply leaves nothing after the
    // arrow.
    QString line = reservation.checkIn.left(dateLength) + QStringLiteral(" → ") +
                   reservation.checkOut.left(dateLength);
    // Testing for an empty phone as well as a missing one avoids a separator with nothing behind
    // it.
    if (reservation.guestPhone && !reservation.guestPhone->isEmpty())
        line += QStringLiteral(" · ") + *reservation.guestPhone;
    return line;
}

BookingRow::BookingRow(const Reservation& reservation, const QString& currencySymbol,
                       QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("bookingRow"));

    auto* guest = new ElidedLabel(bookingGuestLine(reservation));
    guest->setObjectName(QStringLiteral("bookingGuest"));
    guest->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto* dates = new ElidedLabel(bookingDatesLine(reservation));
    dates->setObjectName(QStringLiteral("bookingDates"));
    dates->setProperty("textStyle", TextStyle::muted);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addWidget(guest);
    texts->addWidget(dates);

    auto* total = new QLabel(money(reservation.totalAmount, currencySymbol));
    total->setObjectName(QStringLiteral("bookingTotal"));
    total->setStyleSheet(QStringLiteral("font-weight: 600;"));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    total->setMinimumWidth(bookingTotalWidth);

    const ReservationStatusBadge badgeOf = reservationStatusBadge(reservation.status);
    auto* badge = new AppBadge(badgeOf.label, badgeOf.tone);
    badge->setObjectName(QStringLiteral("bookingStatus"));

    // The status and the actions keep one width on every row, so the totals line up.
    auto* status = new QWidget;
    // This is a minimum, not a fixed width: a badge and buttons needing more than 260 pixels would
    // widen this row's status and move its total to the left.
    status->setMinimumWidth(statusWidth);
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(8);
    statusRow->addWidget(badge);
    statusRow->addStretch(1);
    for (const ReservationAction action : badgeOf.actions) {
        QPushButton* button = actionButton(action);
        connect(button, &QPushButton::clicked, this,
                [this, action] { emit actionClicked(action); });
        statusRow->addWidget(button);
    }

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(16);
    // Only the texts stretch, so they take the spare width and the total and status stay at the
    // right edge.
    row->addLayout(texts, 1);
    row->addWidget(total);
    row->addWidget(status);
}

} // namespace brisklane

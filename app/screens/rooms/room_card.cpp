/*
 * Builds a room's card in one go from a Room; the card keeps no copy and has no update method, so
 * a changed room needs a new card. The room's status passes through roomStatusBadge, which decides
 * both the badge at the top and the buttons at the bottom. Type, guest and notes get a label only
 * when the room has them. A button click leaves the card as actionClicked, carrying the action but
 * not the room.
 */
#include "screens/rooms/room_card.h"

#include "api/json.h"
#include "api/service_text.h"
#include "components/elided_label.h"
#include "components/flow_layout.h"
#include "components/money.h"
#include "components/row_button.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

QLabel* wrappedLabel(const QString& text, const char* name, const char* textStyle) {
    auto* label = styledLabel(text, textStyle);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

QPushButton* actionButton(RoomAction action) {
    // Indexed by the enum's value, so the order must match RoomAction: book, markAvailable,
    // markMaintenance, edit, remove. Reordering the enum alone would give buttons the wrong object
    // names.
    static const char* const names[] = {"bookRoomButton", "markAvailableButton",
                                        "markMaintenanceButton", "editRoomButton",
                                        "deleteRoomButton"};
    const QString name = QString::fromLatin1(names[static_cast<int>(action)]);
    return action == RoomAction::remove ? dangerRowButton(roomActionLabel(action), name)
                                        : rowButton(roomActionLabel(action), name);
}

} // namespace

std::optional<QString> activeGuestName(const Room& room) {
    if (!room.activeReservation)
        return std::nullopt;
    const auto guest = room.activeReservation->find("guestName");
    // The tests must come before get_ref, which throws when the value is not a string. A
    // reservation whose guestName is missing or not text gives an empty string rather than none,
    // so the card still shows its "Guest: " line.
    return guest != room.activeReservation->end() && guest->is_string()
               ? serviceText(guest->get_ref<const std::string&>())
               : QString();
}

RoomCard::RoomCard(const Room& room, const QString& currencySymbol, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("roomCard"));
    setProperty("card", true);
    setFixedWidth(width);

    const RoomStatusBadge status = roomStatusBadge(room.status);
    auto* name = new ElidedLabel(room.name);
    name->setObjectName(QStringLiteral("roomName"));
    name->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    auto* badge = new AppBadge(status.label, status.tone);
    badge->setObjectName(QStringLiteral("roomStatus"));
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    // The name takes the spare width, which keeps the badge at the right edge.
    top->addWidget(name, 1);
    top->addWidget(badge);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    layout->addLayout(top);
    // An absent or empty type adds no label at all, so it leaves no blank line or extra spacing in
    // the card.
    if (room.type && !room.type->isEmpty())
        layout->addWidget(wrappedLabel(*room.type, "roomType", TextStyle::muted));
    auto* rate = new QLabel(money(room.ratePerNight, currencySymbol) + QStringLiteral(" / night"));
    rate->setObjectName(QStringLiteral("roomRate"));
    rate->setStyleSheet(QStringLiteral("font-weight: 600;"));
    layout->addWidget(rate);
    auto* booked = new AppBadge(QStringLiteral("Booked ") + QString::number(room.timesBooked) +
                                    QStringLiteral("×"),
                                BadgeTone::neutral);
    booked->setObjectName(QStringLiteral("timesBooked"));
    layout->addWidget(booked);
    if (const auto guest = activeGuestName(room)) {
        auto* label =
            wrappedLabel(QStringLiteral("Guest: ") + *guest, "roomGuest", TextStyle::muted);
        label->setStyleSheet(QStringLiteral("font-weight: 500;"));
        layout->addWidget(label);
    }
    if (room.notes && !room.notes->isEmpty())
        layout->addWidget(wrappedLabel(*room.notes, "roomNotes", TextStyle::muted));

    auto* actions = new QWidget;
    auto* flow = new FlowLayout(6, 6, actions);
    // The top margin of 6 adds to the layout's spacing of 6, so the buttons sit 12 pixels below
    // the line above them.
    flow->setContentsMargins(0, 6, 0, 0);
    for (const RoomAction action : status.actions) {
        QPushButton* button = actionButton(action);
        // The action is captured by value because the loop variable is gone by the time the button
        // is clicked.
        connect(button, &QPushButton::clicked, this,
                [this, action] { emit actionClicked(action); });
        flow->addWidget(button);
    }
    layout->addWidget(actions);
    // Takes up leftover height, so the contents stay together at the top if the card is made
    // taller than it needs.
    layout->addStretch(1);
}

} // namespace brisklane

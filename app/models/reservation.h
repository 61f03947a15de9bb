/*
 * Declares the booking record that fromJson fills from a service answer; both stay dates are kept
 * as text, not parsed.
 */
#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// A booking of a room.
struct Reservation {
    QString id;
    QString roomName;
    QString guestName;
    std::optional<QString> guestPhone;
    QString checkIn;
    QString checkOut;
    QString status;
    double totalAmount = 0;

    static Reservation fromJson(const Json& json);
};

} // namespace brisklane

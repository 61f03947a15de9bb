#pragma once

#include "core/json.h"

#include <optional>
#include <string>

namespace brisklane::server::rooms {

/// A booking form body after its checks.
struct ReservationFields {
    std::string roomId;
    std::string guestName;                 // trimmed, not empty
    std::optional<std::string> guestPhone; // trimmed; none when blank
    std::string checkIn, checkOut;         // real days, "YYYY-MM-DD", check-out the later
    double totalAmount = 0;                // 0 or more, to 2 decimals
    std::optional<std::string> paymentMethod;
    std::optional<std::string> transferBank; // trimmed; only with a TRANSFER payment
    std::optional<std::string> notes;        // trimmed; none when blank
};

/// Checks the booking body {"roomId", "guestName", "guestPhone", "checkIn", "checkOut",
/// "totalAmount", "paymentMethod", "transferBank", "notes"}; a wrong member is refused with
/// BadInput in a sentence for the desk. paymentMethod is CASH, CARD, TRANSFER, SPLIT or
/// null/absent (not paid yet). Whether the room exists and is free is for the storage to check.
ReservationFields checkedReservationFields(const Json& body);

} // namespace brisklane::server::rooms

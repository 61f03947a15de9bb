#pragma once

#include "api/json_fwd.h"

#include <QList>
#include <QString>
#include <optional>

namespace brisklane {

/// A payment method a booking can be taken with: its label and the value sent, none for "Not
/// paid yet".
struct BookingPaymentMethod {
    QString label;
    std::optional<QString> value;
};

/// The payment methods in the order the drop-down offers them, "Not paid yet" first.
const QList<BookingPaymentMethod>& bookingPaymentMethods();

/// The booking form as typed; its texts are converted only when it is saved. A default-made form
/// is the fresh "New booking" form with no room chosen.
struct BookingForm {
    /// Empty while no room is chosen.
    QString roomId = {};
    QString guestName = {};
    QString guestPhone = {};
    QString checkIn = {};
    QString checkOut = {};
    QString totalAmount = {};
    /// None for "Not paid yet".
    std::optional<QString> paymentMethod = {};
    /// The bank chosen for a transfer; "Other" takes the name typed in the screen's bank input.
    std::optional<QString> transferBank = {};
    QString notes = {};

    /// The first of "Pick a room.", "Guest name is required." and "Check-in and check-out dates
    /// are required." that applies, in that order; none when the form can be sent.
    std::optional<QString> validationError() const;

    /// The createReservation body, keys in the service's order. `bankName` is the name typed for
    /// the bank "Other"; "transferBank" is sent only for a transfer that names a bank.
    Json body(const QString& bankName) const;
};

} // namespace brisklane

#include "models/booking_form.h"

#include "api/json.h"
#include "models/body_values.h"
#include "models/decimal_text.h"
#include "models/transfer_bank.h"

namespace brisklane {

const QList<BookingPaymentMethod>& bookingPaymentMethods() {
    static const QList<BookingPaymentMethod> methods{
        {QStringLiteral("Not paid yet"), std::nullopt},
        {QStringLiteral("Cash"), QStringLiteral("CASH")},
        {QStringLiteral("Card"), QStringLiteral("CARD")},
        {QStringLiteral("Transfer"), QStringLiteral("TRANSFER")},
        {QStringLiteral("Split"), QStringLiteral("SPLIT")},
    };
    return methods;
}

std::optional<QString> BookingForm::validationError() const {
    if (roomId.isEmpty())
        return QStringLiteral("Pick a room.");
    if (guestName.trimmed().isEmpty())
        return QStringLiteral("Guest name is required.");
    if (checkIn.trimmed().isEmpty() || checkOut.trimmed().isEmpty())
        return QStringLiteral("Check-in and check-out dates are required.");
    return std::nullopt;
}

Json BookingForm::body(const QString& bankName) const {
    Json body = Json::object();
    body["roomId"] = roomId.toStdString();
    body["guestName"] = guestName.trimmed().toStdString();
    body["guestPhone"] = trimmedOrNull(guestPhone);
    body["checkIn"] = checkIn.trimmed().toStdString();
    body["checkOut"] = checkOut.trimmed().toStdString();
    body["totalAmount"] = parseDecimal(totalAmount).value_or(0);
    body["paymentMethod"] = textOrNull(paymentMethod);
    putTransferBank(body, paymentMethod, resolveBank(transferBank, bankName));
    body["notes"] = trimmedOrNull(notes);
    return body;
}

} // namespace brisklane

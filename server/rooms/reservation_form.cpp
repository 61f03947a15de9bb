/*
 * Turns the JSON body of a booking form into ReservationFields, or throws at the first member that
 * fails, so the desk hears of one problem at a time. checkedReservationFields() goes through the
 * members in order and leaves the dates and the payment method to their own helpers. It needs no
 * database, so callers can run it before they open a transaction.
 */
#include "rooms/reservation_form.h"

#include "common/wire_texts.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "sales/local_time.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace brisklane::server::rooms {

namespace {

constexpr std::array<std::string_view, 4> kPaymentMethods{
    wire::payments::cash, wire::payments::card, wire::payments::transfer, wire::payments::split};

// A stay date: a real calendar day written YYYY-MM-DD, which then orders as a text.
std::string checkedDate(const Json& body, const char* key, const char* label) {
    auto text = optionalTrimmedText(body, key);
    // The sentence names both dates, whichever is missing; `label` serves only the malformed case.
    if (!text)
        throw badInput("Check-in and check-out dates are required.");
    if (!sales::parseLocalDay(*text))
        throw badInput(std::string(label) + " must be a real date written YYYY-MM-DD, such as " +
                       "2026-03-05.");
    return std::move(*text);
}

std::optional<std::string> checkedPaymentMethod(const Json& body) {
    auto method = optionalText(body, "paymentMethod");
    // An absent method passes as not paid yet; a given one must equal an entry exactly.
    if (method && std::ranges::find(kPaymentMethods, *method) == kPaymentMethods.end())
        throw badInput("The payment method (\"paymentMethod\") must be CASH, CARD, TRANSFER, "
                       "SPLIT or null when not paid yet.");
    return method;
}

} // namespace

ReservationFields checkedReservationFields(const Json& body) {
    ReservationFields fields;
    auto roomId = optionalTrimmedText(body, "roomId");
    if (!roomId)
        throw badInput("Pick a room.");
    fields.roomId = std::move(*roomId);
    auto guestName = optionalTrimmedText(body, "guestName");
    if (!guestName)
        throw badInput("Guest name is required.");
    fields.guestName = std::move(*guestName);
    fields.guestPhone = optionalTrimmedText(body, "guestPhone");
    fields.checkIn = checkedDate(body, "checkIn", "The check-in date");
    fields.checkOut = checkedDate(body, "checkOut", "The check-out date");
    // Comparing the texts compares the days. Equal dates are refused too, so a stay has at least
    // one night: 2026-03-05 to 2026-03-06 is the shortest from that day.
    if (fields.checkOut <= fields.checkIn)
        throw badInput("The check-out date must be after the check-in date.");
    fields.totalAmount = amountMember(body, "totalAmount", "The total amount");
    fields.paymentMethod = checkedPaymentMethod(body);
    // Only a transfer records a bank, as a sale does.
    const auto bank = optionalTrimmedText(body, "transferBank");
    // An absent method equals nothing, so it stores no bank either. A bank sent along with CASH is
    // dropped, not refused.
    if (fields.paymentMethod == wire::payments::transfer)
        fields.transferBank = bank;
    fields.notes = optionalTrimmedText(body, "notes");
    return fields;
}

} // namespace brisklane::server::rooms

/*
 * Builds a shift from the service's JSON and tells whether it is still open. Reading is tolerant
 * for most figures, which fall back to 0, while the opening time is demanded. Figures that belong
 * to the close stay none when they are not given, so a missing count is not mistaken for a count
 * of 0.
 */
#include "models/shift.h"

#include "common/wire_texts.h"
#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

namespace {

QString nameOf(const Json& json, std::string_view key) {
    const Json* person = objectOrNull(json, key);
    return person ? text(*person, "name") : QString();
}

// The keys of the "totals" object are the payment methods themselves, so a new method needs no
// change here. Without that object the list is empty.
QList<std::pair<QString, double>> totalsOf(const Json& json) {
    QList<std::pair<QString, double>> totals;
    const Json* byMethod = objectOrNull(json, "totals");
    if (!byMethod)
        return totals;
    for (const auto& [method, amount] : byMethod->items())
        totals.append({QString::fromStdString(method), realOr(*byMethod, method, 0)});
    return totals;
}

} // namespace

// Goes by the status text alone; closedAt is not consulted.
bool Shift::isOpen() const {
    return status == QLatin1String(wire::shiftStatuses::open);
}

Shift Shift::fromJson(const Json& json) {
    requireObject(json);
    const auto opened = momentOrNone(json, "openedAt");
    // openedAt has no "none" state in Shift, so a missing time must stop the reading here: the
    // value is dereferenced below.
    if (!opened)
        fail("openedAt", rule::required);
    // Tested separately because nameOf gives empty text for a missing person, which would look
    // like a closer without a name.
    const auto closedBy = objectOrNull(json, "closedBy");
    return Shift{
        .id = text(json, "id"),
        .status = text(json, "status"),
        .terminalId = textOr(json, "terminalId", QString()),
        .openedAt = *opened,
        .closedAt = momentOrNone(json, "closedAt"),
        .openedByName = nameOf(json, "openedBy"),
        .closedByName = closedBy ? std::optional(nameOf(json, "closedBy")) : std::nullopt,
        .openingFloat = realOr(json, "openingFloat", 0),
        .cashIn = realOr(json, "cashIn", 0),
        .cashOut = realOr(json, "cashOut", 0),
        .totals = totalsOf(json),
        .salesCount = wholeOr(json, "salesCount", 0),
        .salesTotal = realOr(json, "salesTotal", 0),
        .refundTotal = realOr(json, "refundTotal", 0),
        .voidCount = wholeOr(json, "voidCount", 0),
        .expectedCash = realOrNone(json, "expectedCash"),
        .countedCash = realOrNone(json, "countedCash"),
        .difference = realOrNone(json, "difference"),
        .note = textOrNone(json, "note"),
    };
}

} // namespace brisklane

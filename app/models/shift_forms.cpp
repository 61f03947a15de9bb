/*
 * Checks and packs what a cashier types when opening a shift, moving cash and closing the shift.
 * Each form keeps its numbers as text and parses them twice, once in the check and once in the
 * body. Call validationError first: the body turns an unreadable number into 0, which would then
 * be sent as a real amount.
 */
#include "models/shift_forms.h"

#include "api/json.h"
#include "models/body_values.h"
#include "models/decimal_text.h"

namespace brisklane {

namespace {

// False for unreadable text as well as for a negative number; 0 passes, so an empty drawer can be
// opened or counted.
bool atLeastZero(const QString& text) {
    const std::optional<double> value = parseDecimal(text);
    return value && *value >= 0;
}

} // namespace

std::optional<QString> OpenShiftForm::validationError() const {
    if (!atLeastZero(openingFloat))
        return QStringLiteral("Enter the float in the drawer (0 or more).");
    return std::nullopt;
}

Json OpenShiftForm::body() const {
    return Json{{"openingFloat", parseDecimal(openingFloat).value_or(0)}};
}

std::optional<QString> CashMovementForm::validationError() const {
    const std::optional<double> value = parseDecimal(amount);
    // Unlike the float and the count, 0 is refused here, since a movement of nothing has no effect
    // on the drawer.
    if (!value || *value <= 0)
        return QStringLiteral("Enter an amount above 0.");
    if (reason.trimmed().isEmpty())
        return QStringLiteral("Say why the cash goes in or out.");
    return std::nullopt;
}

Json CashMovementForm::body() const {
    return Json{{"type", type.toStdString()},
                {"amount", parseDecimal(amount).value_or(0)},
                {"reason", reason.trimmed().toStdString()}};
}

std::optional<QString> CloseShiftForm::validationError() const {
    if (!atLeastZero(countedCash))
        return QStringLiteral("Enter the cash you counted in the drawer.");
    return std::nullopt;
}

Json CloseShiftForm::body() const {
    return Json{{"countedCash", parseDecimal(countedCash).value_or(0)},
                {"note", trimmedOrNull(note)}};
}

} // namespace brisklane

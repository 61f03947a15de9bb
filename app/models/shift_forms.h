#pragma once

#include "api/json_fwd.h"
#include "common/wire_texts.h"

#include <QString>
#include <optional>

namespace brisklane {

/// Opening a shift: the float in the drawer, as typed.
struct OpenShiftForm {
    QString openingFloat;

    /// "Enter the float in the drawer (0 or more)." unless the float is a number of at least 0.
    std::optional<QString> validationError() const;
    /// {"openingFloat"} of a form without validation error.
    Json body() const;
};

/// Cash put into the drawer or taken out of it during a shift.
struct CashMovementForm {
    QString type = QString::fromLatin1(wire::cashMovements::out);
    QString amount;
    QString reason;

    /// An amount that is not a number above 0, then a reason that trims to nothing.
    std::optional<QString> validationError() const;
    /// {"type", "amount", "reason"} of a form without validation error, the reason trimmed.
    Json body() const;
};

/// Closing a shift: the cash counted in the drawer and an optional note.
struct CloseShiftForm {
    QString countedCash;
    QString note;

    /// "Enter the cash you counted in the drawer." unless the count is a number of at least 0.
    std::optional<QString> validationError() const;
    /// {"countedCash", "note"} of a form without validation error, the note trimmed or null.
    Json body() const;
};

} // namespace brisklane

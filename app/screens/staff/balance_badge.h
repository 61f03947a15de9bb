#pragma once

#include "components/app_badge.h"

#include <QString>

namespace brisklane {

/// What the HR record says about the balance owed.
struct BalanceBadge {
    QString text;
    BadgeTone tone;
};

/// "Owes " + symbol + the balance rounded to a whole number, as a warning, when something is
/// owed; "No outstanding balance" otherwise (also for a negative balance).
BalanceBadge balanceBadge(double owed, const QString& symbol);

} // namespace brisklane

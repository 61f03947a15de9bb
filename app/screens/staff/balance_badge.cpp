/*
 * Chooses the badge for a balance; zero, negative and NaN amounts all fail the comparison and show
 * nothing owed.
 */
#include "screens/staff/balance_badge.h"

#include "components/whole_number.h"

namespace brisklane {

BalanceBadge balanceBadge(double owed, const QString& symbol) {
    if (owed > 0)
        return {QStringLiteral("Owes ") + symbol + wholeNumberText(owed), BadgeTone::warning};
    return {QStringLiteral("No outstanding balance"), BadgeTone::success};
}

} // namespace brisklane

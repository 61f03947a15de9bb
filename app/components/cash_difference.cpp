/*
 * Words a drawer's cash difference and colours a label to match.
 */
#include "components/cash_difference.h"

#include "components/money.h"
#include "theme/app_theme.h"

#include <QLabel>
#include <cmath>

namespace brisklane {

QString cashDifferenceText(double difference, const QString& currencySymbol) {
    if (difference > 0)
        return QStringLiteral("Over ") + money(difference, currencySymbol);
    // The word carries the sign, so the amount is made positive: -50 reads as "Short" and 50.
    if (difference < 0)
        return QStringLiteral("Short ") + money(std::abs(difference), currencySymbol);
    return QStringLiteral("Balanced");
}

void showCashDifference(QLabel* label, double difference, const QString& currencySymbol) {
    const AppTokens t = tokensOf();
    label->setText(cashDifferenceText(difference, currencySymbol));
    // The colour is fixed in the style sheet here, so after a theme change this must be called
    // again.
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 600;")
                             .arg((difference < 0 ? t.danger : t.success).name(QColor::HexArgb)));
}

} // namespace brisklane

#pragma once

#include <QString>

class QLabel;

namespace brisklane {

/// "Over ₦50.00", "Short ₦50.00" or "Balanced": a drawer's count less the cash it should hold.
QString cashDifferenceText(double difference, const QString& currencySymbol);

/// Shows the difference on the label: over and balanced in the theme's success colour, short in
/// its danger colour.
void showCashDifference(QLabel* label, double difference, const QString& currencySymbol);

} // namespace brisklane

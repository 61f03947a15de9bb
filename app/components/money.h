#pragma once

#include <QString>

namespace brisklane {

/// Money text: symbol, minus sign after it, thousands separated by commas, two decimals.
QString money(double amount, const QString& symbol);

/// The symbol every screen uses while no settings are loaded.
inline const QString defaultCurrencySymbol = QStringLiteral("₦");

} // namespace brisklane

#pragma once

#include <QString>

namespace brisklane {

/// Money text: symbol, minus sign after it, thousands separated by commas, two decimals.
QString money(double amount, const QString& symbol);

} // namespace brisklane

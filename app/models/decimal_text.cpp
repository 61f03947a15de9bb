#include "models/decimal_text.h"

#include <cmath>

namespace brisklane {

std::optional<double> parseDecimal(const QString& text) {
    // QString reads the C locale's notation and skips surrounding blanks; it also reads "inf" and
    // "nan", which no amount may be.
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace brisklane

#pragma once

#include <QString>
#include <optional>

namespace brisklane {

/// A decimal number read from typed text: C-locale notation, an exponent allowed, blanks around
/// allowed. None for anything else, and for a value that is not finite ("inf", "nan", "1e400").
std::optional<double> parseDecimal(const QString& text);

} // namespace brisklane

#pragma once

#include <QString>

namespace brisklane {

/// The shortest decimal text that reads back as the same number, in plain (not exponent)
/// notation; a whole number keeps one decimal, so 12 gives "12.0" and 2.5 gives "2.5".
QString shortestDecimalText(double value);

} // namespace brisklane

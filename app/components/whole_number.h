#pragma once

#include <QString>

namespace brisklane {

/// A number rounded to a whole number, halves away from zero, without thousands separators:
/// 99.6 gives "100", 2.5 gives "3".
QString wholeNumberText(double value);

} // namespace brisklane

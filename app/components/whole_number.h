#pragma once

#include <QString>

namespace brisklane {

/// A number rounded to a whole number, halves away from zero, without thousands separators:
/// 99.6 gives "100", 2.5 gives "3".
QString wholeNumberText(double value);

/// The same with its sign, for a change: 3 gives "+3", -2.6 gives "-3", 0.2 gives "0".
QString signedWholeNumberText(double value);

} // namespace brisklane

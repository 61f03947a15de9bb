#include "components/whole_number.h"

#include <cmath>

namespace brisklane {

QString wholeNumberText(double value) {
    // Adding zero turns a negative zero (from -0.4) into 0, so no "-0" is shown.
    return QString::number(std::round(value) + 0.0, 'f', 0);
}

QString signedWholeNumberText(double value) {
    return std::round(value) > 0 ? QStringLiteral("+") + wholeNumberText(value)
                                 : wholeNumberText(value);
}

} // namespace brisklane

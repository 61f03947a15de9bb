/*
 * Formats a double as plain decimal text.
 */
#include "models/shortest_decimal.h"

#include <QLocale>
#include <cmath>

namespace brisklane {

QString shortestDecimalText(double value) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // Infinity equals its own truncation, so without the finite test it would get ".0" too.
    if (std::isfinite(value) && std::trunc(value) == value)
        text += QStringLiteral(".0");
    return text;
}

} // namespace brisklane

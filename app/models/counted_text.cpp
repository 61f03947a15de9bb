/*
 * Joins a number to its noun; only a count of exactly 1 takes the singular, so 0 gives "0
 * products".
 */
#include "models/counted_text.h"

namespace brisklane {

QString countedText(int count, const QString& one, const QString& many) {
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QString countedProducts(int count) {
    return countedText(count, QStringLiteral("product"), QStringLiteral("products"));
}

} // namespace brisklane

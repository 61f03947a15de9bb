#pragma once

#include <QString>

namespace brisklane {

/// A count with its noun: "1 label", "12 labels".
QString countedText(int count, const QString& one, const QString& many);

/// "1 product", "12 products".
QString countedProducts(int count);

} // namespace brisklane

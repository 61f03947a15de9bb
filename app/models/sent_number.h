#pragma once

#include <QString>

namespace brisklane {

/// A number and the text the service wrote it with: 50, -12.5, 3.
struct SentNumber {
    double value = 0;
    QString text;
};

} // namespace brisklane

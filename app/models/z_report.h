#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// Today's takings as the service counts them: the gross total, the totals by payment method
/// (0 for a method without one) and the counts of sales and voids.
struct ZReport {
    double grossTotal = 0;
    double cash = 0;
    double card = 0;
    double transfer = 0;
    /// The counts as the service wrote them, so that they show as they read.
    QString transactionCount;
    QString voidCount;

    static ZReport fromJson(const Json& json);
};

} // namespace brisklane

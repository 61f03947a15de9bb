#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// Today's takings as the service counts them: the gross total, the totals by payment method
/// (0 for a method without one) and the counts of sales and voids; and the refunds of today's
/// returns, whichever day their sales were, with the net of the two.
struct ZReport {
    double grossTotal = 0;
    double cash = 0;
    double card = 0;
    double transfer = 0;
    /// The counts as the service wrote them, so that they show as they read.
    QString transactionCount;
    QString voidCount;
    double refundTotal = 0;
    /// The gross total less the refunds; the gross total from a service that sends none.
    double netTotal = 0;

    static ZReport fromJson(const Json& json);
};

} // namespace brisklane

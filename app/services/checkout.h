#pragma once

#include "api/json.h"
#include "common/discount_choice.h"
#include "models/sale_cart.h"

#include <qcoro/qcorotask.h>
#include <vector>

namespace brisklane {

class AppState;

/// What charging a cart came to.
struct ChargedSale {
    /// The receipt to show and print, with its "appliedDiscountRule"; "offline": true while the
    /// sale waits on this till.
    Json receipt;
    bool queued = false;
};

/// Charges the cart once with its key (chargeKey(), so that a retry never records it twice), as
/// the signed-in cashier. When the service cannot
/// confirm the sale (see outage.h) it goes into the till's queue instead, on disk before this
/// returns, with a receipt of the till's own from the settings and discount rules loaded last.
/// Refusals throw, as does a queue that cannot keep the sale. The state must outlive the task.
QCoro::Task<ChargedSale> chargeSale(AppState& state, SaleCart cart, QString key);

/// The active discount rules the till sells with, kept for selling offline as fetchKept keeps
/// answers.
QCoro::Task<std::vector<SpendThresholdRule>> fetchSellingRules(AppState& state);

} // namespace brisklane

#pragma once

#include "common/sale_amounts.h"

namespace brisklane::server::sales {

/// Refuses a cart whose subtotal or total goes beyond the most one amount may be, so that no
/// stored amount, and no report's sum of them, can overflow.
void requireRecordable(const SaleAmounts& amounts);

} // namespace brisklane::server::sales

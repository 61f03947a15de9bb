#include "sales/amount_limit.h"

#include "core/json_fields.h"
#include "core/refusal.h"

namespace brisklane::server::sales {

void requireRecordable(const SaleAmounts& amounts) {
    // Written so that an amount that is not finite fails it too.
    if (!(amounts.subtotal <= kMaxAmount && amounts.total <= kMaxAmount))
        throw badInput("This sale comes to more than one sale can record: split it into smaller "
                       "sales.");
}

} // namespace brisklane::server::sales

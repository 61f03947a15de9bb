#pragma once

#include "activity/activity_log.h"
#include "auth/roles.h"
#include "core/json.h"
#include "db/fwd.h"
#include "sales/cart_body.h"
#include "sales/local_time.h"

#include <optional>
#include <string>

namespace brisklane::server::sales {

/// The signed-in account that rings up a sale, from its till.
struct Cashier {
    activity::Actor actor;
    std::string staffCode;
    auth::Role role; // whether a discount it gives is held to the business's limit
};

/// The answer of a create: {"receipt", "appliedDiscountRule"}; replayed when an earlier create
/// with the same idempotency key already recorded it.
struct CreatedSale {
    Json answer;
    bool replayed = false;
};

/// Records the sale that `sender` sends in one transaction: prices, the automatic discount, the
/// amounts, what it took by method, stock, the resumed held sale, its till's open shift and the
/// activity log. An offline sale is recorded at the till's prices, tax rate and discount, for
/// the account it names, on the day it was made, in the shift its till had open then (never
/// refused for want of one: the customer paid long ago). A discount given by hand above the
/// business's limit for the cashier's role is Forbidden; a sale made now on a till with no open
/// shift, when the business asks for one, Conflict.
/// A key the sale's cashier used before records nothing and gives that first sale's answer
/// again.
CreatedSale createSale(db::Database& db, const Cashier& sender, const SaleBody& body,
                       const std::optional<std::string>& idempotencyKey);

/// {"sales": [...]}: the business's sales from the start of `from` to the end of `to` (local
/// days, either open), newest first, as sale records with their "shiftId" (null outside any
/// shift), the "payments" of a split one, their "returns" (oldest first) and "refundedTotal";
/// without any day only the newest ones.
/// Written straight to `out`, one sale at a time, for a list may hold thousands.
void appendSalesListJson(std::string& out, soci::session& sql, const std::string& tenantId,
                         const std::optional<LocalDay>& from, const std::optional<LocalDay>& to);

/// Marks the sale voided and puts its stock back; an unknown id is NotFound, a voided sale or
/// one with returns Conflict.
void voidSale(db::Database& db, const activity::Actor& actor, const std::string& id);

/// Today's takings (local day): {"grossTotal", "totals", "transactionCount", "voidCount",
/// "refunds", "refundTotal", "returnCount", "netTotal"}, the refunds those of today's returns;
/// each part of a split sale counts in "totals" under its own method.
Json zReport(soci::session& sql, const std::string& tenantId);

/// The sale's receipt record as it was recorded, marked "copy": true, and the SALE_REPRINT
/// entry that says who printed it again and when; an unknown id is NotFound.
Json reprintReceipt(db::Database& db, const activity::Actor& actor, const std::string& id);

} // namespace brisklane::server::sales

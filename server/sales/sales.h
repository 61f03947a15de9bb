#pragma once

#include "activity/activity_log.h"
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
};

/// The answer of a create: {"receipt", "appliedDiscountRule"}; replayed when an earlier create
/// with the same idempotency key already recorded it.
struct CreatedSale {
    Json answer;
    bool replayed = false;
};

/// Records the sale that `sender` sends in one transaction: prices, the automatic discount, the
/// amounts, stock, the resumed held sale and the activity log. An offline sale is recorded at
/// the till's prices, tax rate and discount, for the account it names, on the day it was made.
/// A key the sale's cashier used before records nothing and gives that first sale's answer
/// again.
CreatedSale createSale(db::Database& db, const Cashier& sender, const SaleBody& body,
                       const std::optional<std::string>& idempotencyKey);

/// {"sales": [...]}: the business's sales from the start of `from` to the end of `to` (local
/// days, either open), newest first, as sale records with their "returns" (oldest first) and
/// "refundedTotal"; without any day only the newest ones.
/// Written straight to `out`, one sale at a time, for a list may hold thousands.
void appendSalesListJson(std::string& out, soci::session& sql, const std::string& tenantId,
                         const std::optional<LocalDay>& from, const std::optional<LocalDay>& to);

/// Marks the sale voided and puts its stock back; an unknown id is NotFound, a voided sale or
/// one with returns Conflict.
void voidSale(db::Database& db, const activity::Actor& actor, const std::string& id);

/// Today's takings (local day): {"grossTotal", "totals", "transactionCount", "voidCount",
/// "refunds", "refundTotal", "returnCount", "netTotal"}, the refunds those of today's returns.
Json zReport(soci::session& sql, const std::string& tenantId);

/// The sale's receipt record as it was recorded, marked "copy": true, and the SALE_REPRINT
/// entry that says who printed it again and when; an unknown id is NotFound.
Json reprintReceipt(db::Database& db, const activity::Actor& actor, const std::string& id);

} // namespace brisklane::server::sales

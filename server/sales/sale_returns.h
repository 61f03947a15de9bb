#pragma once

#include "core/json.h"
#include "db/fwd.h"
#include "sales/return_body.h"
#include "sales/sales.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace brisklane::server::sales {

/// The answer of a return: {"return": {...}}; replayed when an earlier return with the same
/// idempotency key already recorded it. A new return carries its sale's receipt record, which
/// heads its refund slip.
struct CreatedReturn {
    Json answer;
    bool replayed = false;
    Json saleReceipt = nullptr;
};

/// Records the return of goods of sale `saleId` in one transaction: the return with each line's
/// share of the refund (common/refund_amounts), the restocked units back in stock and the
/// activity entry. Returns of one sale run one at a time, so that no unit comes back twice. An
/// unknown sale is NotFound; a voided one, or a quantity above what is still out, Conflict; a
/// product the sale did not sell, BadInput. A key the account used before records nothing and
/// gives that first return's answer again.
CreatedReturn createReturn(db::Database& db, const Cashier& cashier, const std::string& saleId,
                           const ReturnBody& body,
                           const std::optional<std::string>& idempotencyKey);

/// Makes a change to a sale that its returns must not overlap wait for them, and them for it:
/// the returns and the void of one sale run one at a time.
void serializeSaleReturns(soci::session& sql, const std::string& saleId);

/// A sale's returns as the sales list shows them.
struct ReturnsOfSale {
    Json returns = Json::array(); // return records, oldest first
    double refundedTotal = 0;
};

/// The returns of the business's sales recorded in [start, end) (stored times), by sale id.
std::unordered_map<std::string, ReturnsOfSale> returnsOfSalesIn(soci::session& sql,
                                                                const std::string& tenantId,
                                                                const std::string& start,
                                                                const std::string& end);

} // namespace brisklane::server::sales

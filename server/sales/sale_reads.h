#pragma once

#include "activity/activity_chain.h"
#include "common/discount_choice.h"
#include "db/fwd.h"
#include "db/values.h"
#include "sales/cart_products.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::sales {

/// Whether a sale's reads and writes go in the few statements PostgreSQL takes at once: a cart
/// of at most this many lines fits one statement's parameters.
bool batchedOnPostgresql(soci::session& sql, std::size_t cartLines);

/// On PostgreSQL, for a sale too long to batch: locks the rows of the cart's counted products in
/// id order until the transaction ends, so that two sales never wait on each other's rows in
/// turn, and reads their stock again under the lock into `products`, just before the sale is
/// written. A batched sale's write locks them itself; SQLite's writer runs alone, so the stock
/// read with the cart is the stock it changes.
void lockCountedStock(soci::session& sql, bool batched, const std::string& tenantId,
                      const std::vector<CartLine>& lines, std::vector<CartProduct>& products);

/// What the receipt prints about the business, the tax rate, and the rules of its counter.
struct Business {
    std::string name;
    double taxRate = 0;
    std::string currencySymbol;
    db::NullableText phone, email, website, returnPolicy;
    int requireShift = 0;
    double maxCashierDiscountPercent = 100;
};

/// Where to find the sale's shift: the one open on the till now, or the one open there at a
/// stored UTC time (an offline sale's).
struct ShiftLookup {
    std::string terminalId;
    std::optional<std::string> openAt;
};

/// What a sale is checked against, after lockCart().
struct SaleContext {
    Business business;
    std::vector<SpendThresholdRule> rules;
    double dayTotal = 0;
    std::optional<std::string> shiftId;
    activity::ChainHead logHead;
};

/// What the sale's context is read for: the cashier, the UTC times of the sale's local day, and
/// where to find its shift.
struct ContextQuery {
    std::string cashierId;
    std::string dayStart, dayEnd;
    std::optional<ShiftLookup> shift;
};

/// The receipt stored for the cashier's key, the cart's products found, and, when read with
/// them, the sale's context (none for a business without settings).
struct LockedCart {
    std::optional<std::string> storedReceipt;
    FoundProducts found;
    std::optional<SaleContext> context;
    bool contextRead = false;
};

/// The receipt of the sale the cashier already recorded with the key, if any.
std::optional<std::string> storedReceipt(soci::session& sql, const std::string& cashierId,
                                         const std::string& key);

/// Batched, in one statement (otherwise one read each, and the context left to
/// readSaleContext): the till's turn (when the sale names a till), the answer stored for the key,
/// the cart's products (their rows are locked by the write) and the sale's context.
LockedCart lockCart(soci::session& sql, bool batched, const std::string& tenantId,
                    const std::optional<std::string>& terminalId, const std::string& cashierId,
                    const std::optional<std::string>& key, const std::vector<CartLine>& lines,
                    const ContextQuery& query);

/// What the sale is checked against: the business (refused as NotFound without settings), its
/// active discount rules, the cashier's completed takings of the day and the shift, as lockCart
/// read them or else one read each; and where the sale's log entries join the chain.
SaleContext readSaleContext(soci::session& sql, const LockedCart& cart, const std::string& tenantId,
                            const ContextQuery& query);

} // namespace brisklane::server::sales

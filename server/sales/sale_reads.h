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

/// The receipt stored for the cashier's key, and the cart's products found.
struct LockedCart {
    std::optional<std::string> storedReceipt;
    FoundProducts found;
};

/// The receipt of the sale the cashier already recorded with the key, if any.
std::optional<std::string> storedReceipt(soci::session& sql, const std::string& cashierId,
                                         const std::string& key);

/// Batched, in one statement (otherwise one read each): the till's turn (when the sale names a
/// till), the answer stored for the key, and the cart's products (locked later, by
/// lockCountedStock).
LockedCart lockCart(soci::session& sql, bool batched, const std::string& tenantId,
                    const std::optional<std::string>& terminalId, const std::string& cashierId,
                    const std::optional<std::string>& key, const std::vector<CartLine>& lines);

/// Batched: locks the rows of the cart's counted products in id order until the transaction ends,
/// so that two sales never wait on each other's rows in turn, and reads their stock again under
/// the lock into `products`. Taken just before the sale is written, so that other tills selling
/// the same products wait only for the write and the commit. Otherwise nothing: SQLite's writer
/// runs alone, and the stock read with the cart is the stock it changes.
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

/// Batched, in one statement (otherwise one read each): the business (refused as NotFound without
/// settings), its active discount rules, the cashier's completed takings between the UTC times and
/// the shift; and where the sale's log entries join the chain.
SaleContext readSaleContext(soci::session& sql, bool batched, const std::string& tenantId,
                            const std::string& cashierId, const std::string& dayStart,
                            const std::string& dayEnd, const std::optional<ShiftLookup>& shift);

} // namespace brisklane::server::sales

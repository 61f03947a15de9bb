#pragma once

#include "activity/activity_log.h"
#include "db/fwd.h"
#include "db/values.h"
#include "sales/cart_products.h"
#include "sales/split_payment.h"
#include "stock/stock_movements.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::sales {

/// Every row a sale writes, its nullable columns ready to bind.
struct SaleRecord {
    std::string id, tenantId, cashierId, cashierName, cashierStaffCode;
    db::NullableText deviceId, idempotencyKey;
    double subtotal = 0, discountAmount = 0;
    db::NullableText appliedRule;
    double taxAmount = 0, consumptionCharge = 0, total = 0;
    std::string paymentMethod;
    double amountTendered = 0, changeDue = 0;
    soci::indicator tenderedIndicator = soci::i_null, changeIndicator = soci::i_null;
    db::NullableText transferBank, prescriptionRef;
    std::string receipt, createdAt;
    db::NullableText receivedAt, shiftId;

    const std::vector<CartLine>* lines = nullptr;
    const std::vector<CartProduct>* products = nullptr; // one per line
    const std::vector<double>* unitPrices = nullptr;    // one per line
    std::vector<PaymentPart> payments;
    std::vector<stock::StockChange> stockTaken; // one per counted product, in id order
    stock::MovementOrigin movements;
    std::optional<std::string> heldSaleId; // dropped with the sale
    std::vector<activity::SealedEntry> entries;
};

/// A counted product that the sale left below zero, and the stock it left.
struct LeftBelowZero {
    std::string productId;
    double stock = 0;
};

/// Writes the sale, its lines, payments, stock, movements and activity entries: on PostgreSQL
/// with `batched` in one statement, which also locks the counted products' rows (in id order,
/// so that two sales never wait on each other's rows in turn) and gives the products it left
/// below zero; otherwise in the portable ones, giving none (the caller knew them beforehand).
std::vector<LeftBelowZero> storeSale(soci::session& sql, SaleRecord& record, bool batched);

} // namespace brisklane::server::sales

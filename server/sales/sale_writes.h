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

/// Writes the sale, its lines, payments, stock, movements and activity entries: on PostgreSQL
/// with `batched` in one statement, otherwise in the portable ones.
void storeSale(soci::session& sql, SaleRecord& record, bool batched);

} // namespace brisklane::server::sales

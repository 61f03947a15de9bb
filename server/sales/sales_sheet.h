#pragma once

#include "db/fwd.h"
#include "sales/local_time.h"

#include <functional>
#include <optional>
#include <string>

namespace brisklane::server::sales {

/// The columns of the sales file, one row per sale line.
inline constexpr const char* kSalesSheetHeader =
    "date,time,saleId,till,cashier,product,barcode,quantity,unitPrice,lineTotal,discount,vat,"
    "paymentMethod,status,refundedQuantity";

/// The business's sales from the start of `from` to the end of `to` (local days, either open) as
/// a CSV file, oldest first, made a few hundred sales at a time for Call::replyStream: a
/// byte-order mark and kSalesSheetHeader, then each line with its sale's local date and time,
/// id, till, cashier and method, the line's product (with its barcode while it is in the
/// catalogue), quantity, unit price and total, its share of the sale's discount and VAT (in
/// whole cents that add up to the sale's), the sale's status and how many of the product came
/// back in returns.
std::function<bool(std::string& piece)> salesSheetPieces(db::Database& db, std::string tenantId,
                                                         const std::optional<LocalDay>& from,
                                                         const std::optional<LocalDay>& to);

} // namespace brisklane::server::sales

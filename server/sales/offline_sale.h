#pragma once

#include "db/fwd.h"
#include "sales/cart_body.h"
#include "sales/sales.h"

#include <ctime>

namespace brisklane::server::sales {

/// The most an offline sale may have waited on its till, and the most its time may run ahead of
/// the service's clock (the till's clock may be a little fast).
inline constexpr std::time_t kOfflineSaleMaxAge = 7 * 24 * 3600;
inline constexpr std::time_t kOfflineSaleMaxAhead = 5 * 60;

/// Refuses, with BadInput naming "soldAt", a sale made longer ago than kOfflineSaleMaxAge or
/// later than kOfflineSaleMaxAhead after `now`.
void requireRecentSale(std::time_t soldAt, std::time_t now);

/// The id of the account an offline sale is recorded for: the one it names, or the sender.
std::string offlineCashierId(const Cashier& sender, const OfflineSale& sale);

/// The cashier an offline sale is recorded for, with the name and staff code of that account.
/// An account of another business or none is refused with NotFound; one deactivated before the
/// sale was made with Conflict. Whether the sender may send another account's sale is the
/// route's check.
Cashier offlineCashier(soci::session& sql, const Cashier& sender, const OfflineSale& sale);

} // namespace brisklane::server::sales

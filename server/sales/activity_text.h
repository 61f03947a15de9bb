#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace brisklane::server::sales {

/// An amount as the log and refusals write it: two decimals, no separators ("1988.75").
std::string amountText(double amount);

/// What a sale's metadata adds for a discount given by hand: the discount and who gave it
/// ("discount 150.00 by Ada Owner").
std::string discountActivityText(double discount, const std::string& givenBy);

/// The activity log's metadata of a sale: its total and payment method, nothing personal
/// ("1988.75 CASH").
std::string saleActivityText(double total, const std::string& paymentMethod);

/// SALE_OFFLINE's metadata: when the sale was made (local time, to the minute), how long after
/// it reached the service, then as a sale's, and the cashier's name when another account sent
/// it: "sold 2027-01-02 14:05, sent 3 h 12 min later, 1500.00 CASH".
std::string offlineSaleActivityText(std::time_t soldAt, std::time_t sentAt, double total,
                                    const std::string& paymentMethod,
                                    const std::optional<std::string>& sentForCashier);

/// SALE_RETURN's metadata: the sale, the refund with its method, and the reason
/// ("sale 0c5e…: refund 450.00 CASH, DAMAGED").
std::string returnActivityText(const std::string& saleId, double refund,
                               const std::string& refundMethod, const std::string& reason);

/// SALE_REPRINT's metadata: the sale, then as a sale's ("sale 0c5e…: 1988.75 CASH").
std::string reprintActivityText(const std::string& saleId, double total,
                                const std::string& paymentMethod);

/// SALE_PRICE_DIFFERS's metadata: the product, the price it was sold at and its price now
/// ("Mug: sold at 12.50, now 14.00").
std::string priceDiffersActivityText(const std::string& productName, double soldAt, double now);

} // namespace brisklane::server::sales

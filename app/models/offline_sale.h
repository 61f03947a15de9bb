#pragma once

#include "api/json.h"
#include "common/discount_choice.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace brisklane {

class SaleCart;
struct AppUser;
struct BusinessSettings;

/// A sale the till keeps because its service could not confirm it: the body it sends later and
/// the receipt it prints now, both from the same numbers, so that the service records to the cent
/// what the customer paid.
struct OfflineSale {
    /// The cart's sale body and "offline": true, "soldAt", each item's "unitPrice", and the
    /// "taxRate", "discountAmount" and "appliedDiscountRule" the sale used.
    Json body;
    /// The receipt record the service would give, marked "offline".
    Json receipt;
};

/// The offline sale of a cart, with the service's arithmetic and choice of automatic rule over
/// the rules and settings the till loaded last. `header` is the business part of the last
/// receipt the service gave (name, contacts, return policy), when there was one.
OfflineSale offlineSale(const SaleCart& cart, const BusinessSettings& settings,
                        const std::vector<SpendThresholdRule>& rules, const AppUser& cashier,
                        const QString& terminalId, const QDateTime& soldAt,
                        const std::optional<Json>& header);

/// The total a queued sale's body comes to, with the service's arithmetic over the numbers it
/// carries (each item's "unitPrice" and "quantity", "discountAmount", "taxRate",
/// "consumptionCharge"); a missing number counts as 0.
double offlineSaleTotal(const Json& body);

/// The moment as local time with its offset from UTC, to the millisecond
/// ("2027-01-02T21:19:40.135+01:00") or, as the service writes a receipt's time, to the second.
QString withOffset(const QDateTime& moment, bool milliseconds = true);

/// The business part of a receipt the service gave, kept for the offline ones after it.
Json receiptHeaderOf(const Json& receipt);

} // namespace brisklane

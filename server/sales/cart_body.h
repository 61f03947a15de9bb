#pragma once

#include "core/json.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::sales {

/// One line of a cart as the till sends it.
struct CartLine {
    std::string productId;
    std::int64_t quantity = 0;
};

/// What a sale and a held sale share: the lines and the cashier's inputs.
struct CartInputs {
    std::vector<CartLine> items;
    double discountAmount = 0;
    double consumptionCharge = 0;
    std::string paymentMethod;
    std::optional<std::string> transferBank; // trimmed; none when empty
};

/// What a sale that the till made while the service was out of reach adds ("offline": true): the
/// numbers the till priced it with, so that it is recorded as the customer paid it.
struct OfflineSale {
    std::string soldAtText; // as the till wrote it, in its local time with the offset
    std::time_t soldAt = 0;
    std::vector<double> unitPrices; // one per cart line, in order
    double taxRate = 0;
    std::optional<std::string> appliedDiscountRule;
    std::optional<std::string> cashierId; // the account that made the sale, when named
};

/// One part of a payment: what a sale took by one method.
struct PaymentPart {
    std::string method; // CASH, CARD or TRANSFER
    double amount = 0;
    std::optional<std::string> transferBank; // TRANSFER only; trimmed, none when empty
};

/// The most parts one split payment may have.
inline constexpr std::size_t kMaxPaymentParts = 10;

/// The body of a sale.
struct SaleBody {
    CartInputs cart;                     // an offline sale's discountAmount is the discount it took
    double amountTendered = 0;           // read for a cash or split sale only
    std::vector<PaymentPart> splitParts; // the parts of a SPLIT payment, in order; else empty
    std::optional<std::string> prescriptionRef;
    std::optional<std::string> heldSaleId;
    std::optional<OfflineSale> offline; // none for a sale the service records as it is made
};

/// The body of a held sale.
struct HoldBody {
    CartInputs cart;
    std::optional<std::string> label; // trimmed; none when empty
};

/// A line's "quantity": a whole number from 1 to kMaxQuantity, else refused with BadInput.
std::int64_t lineQuantityOf(const Json& value);

/// Each reader checks every member it reads, refusing a missing or wrong one with BadInput
/// naming it.
SaleBody readSaleBody(const Json& body);
HoldBody readHoldBody(const Json& body);

} // namespace brisklane::server::sales

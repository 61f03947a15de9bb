#pragma once

#include "core/json.h"

#include <cstdint>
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

/// The body of a sale.
struct SaleBody {
    CartInputs cart;
    double amountTendered = 0; // read for a cash sale only
    std::optional<std::string> prescriptionRef;
    std::optional<std::string> heldSaleId;
};

/// The body of a held sale.
struct HoldBody {
    CartInputs cart;
    std::optional<std::string> label; // trimmed; none when empty
};

/// Each reader checks every member it reads, refusing a missing or wrong one with BadInput
/// naming it.
SaleBody readSaleBody(const Json& body);
HoldBody readHoldBody(const Json& body);

} // namespace brisklane::server::sales

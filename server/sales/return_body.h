#pragma once

#include "core/json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::sales {

/// One line of a return: how many of a product on the sale come back, and whether they go back
/// on the shelf (damaged goods do not).
struct ReturnLine {
    std::string productId;
    std::int64_t quantity = 0;
    bool restock = false;
};

/// The body of a return.
struct ReturnBody {
    std::vector<ReturnLine> items;
    std::string reason;              // one of wire::returnReasons
    std::optional<std::string> note; // trimmed; none when empty
    std::string refundMethod;        // CASH, CARD or TRANSFER
};

/// Checks every member, refusing a missing or wrong one with BadInput naming it.
ReturnBody readReturnBody(const Json& body);

} // namespace brisklane::server::sales

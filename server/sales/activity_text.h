#pragma once

#include <string>

namespace brisklane::server::sales {

/// The activity log's metadata of a sale: its total and payment method, nothing personal
/// ("1988.75 CASH").
std::string saleActivityText(double total, const std::string& paymentMethod);

} // namespace brisklane::server::sales

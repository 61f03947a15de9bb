#pragma once

#include "sales/cart_body.h"

#include <vector>

namespace brisklane::server::sales {

/// What a sale takes by method, checked against its total: a sale paid one way takes its whole
/// total by that method; a SPLIT one takes its parts, which must add up to the total to the cent
/// with no card or transfer part above it (BadInput with a sentence otherwise).
std::vector<PaymentPart> paymentsOf(const SaleBody& body, double total);

/// The cash among the parts: what the amount tendered must cover, and what the change is
/// counted on.
double cashTaken(const std::vector<PaymentPart>& parts);

} // namespace brisklane::server::sales

#pragma once

#include "http/call.h"
#include "sales/sales.h"

namespace brisklane::server::http {

/// The signed-in account of the call as it sells or handles a shift, from the call's till.
sales::Cashier cashierOf(const Call& call);

} // namespace brisklane::server::http

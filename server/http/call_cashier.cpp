/*
 * Builds the seller from the call's actor and its account's staff code and role.
 */
#include "http/call_cashier.h"

namespace brisklane::server::http {

sales::Cashier cashierOf(const Call& call) {
    const auto& account = call.principal().account;
    return {call.actor(), account.staffCode, account.role};
}

} // namespace brisklane::server::http

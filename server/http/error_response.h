#pragma once

#include "core/refusal.h"

#include <string>

namespace httplib {
struct Response;
}

namespace brisklane::server::http {

int statusFor(RefusalKind kind);

/// Every refusal leaves as {"error": "<sentence>"} with its status.
void renderError(httplib::Response& response, int status, const std::string& message);
/// A domain's refusal, with its kind's status, its details after "error" and its Retry-After
/// when it has them.
void renderRefusal(httplib::Response& response, const Refusal& refusal);

} // namespace brisklane::server::http

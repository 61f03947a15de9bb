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

/// For refusals that httplib makes itself with an empty body (unknown route, too large, …).
void renderDefaultError(httplib::Response& response);

} // namespace brisklane::server::http

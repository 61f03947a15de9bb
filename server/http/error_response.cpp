/*
 * Turns refusals and plain errors into JSON answers. Both renderers write into the response they
 * are given, and statusFor supplies the status of a refusal.
 */
#include "http/error_response.h"

#include "core/json.h"

#include <httplib.h>

namespace brisklane::server::http {

int statusFor(RefusalKind kind) {
    switch (kind) {
    case RefusalKind::BadInput:
        return 400;
    case RefusalKind::NotSignedIn:
        return 401;
    case RefusalKind::Forbidden:
        return 403;
    case RefusalKind::NotFound:
        return 404;
    case RefusalKind::Conflict:
        return 409;
    case RefusalKind::TooManyAttempts:
        return 429;
    case RefusalKind::TooLarge:
        return 413;
    case RefusalKind::LengthRequired:
        return 411;
    case RefusalKind::Unreachable:
        return 502;
    }
    // Reached only by a value outside the enumerators; with no default case, compilers can warn
    // when a new kind is left out.
    return 400;
}

void renderError(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(Json{{"error", message}}.dump(), "application/json; charset=utf-8");
}

void renderRefusal(httplib::Response& response, const Refusal& refusal) {
    if (refusal.details().is_object()) {
        Json answer{{"error", refusal.what()}};
        // Merges the details at the top level, beside "error"; a detail itself named "error" would
        // replace the sentence.
        answer.update(refusal.details());
        response.status = statusFor(refusal.kind());
        // Bytes that are not UTF-8 become replacement characters here, where a strict dump would
        // throw.
        response.set_content(answer.dump(-1, ' ', false, Json::error_handler_t::replace),
                             "application/json; charset=utf-8");
    } else {
        renderError(response, statusFor(refusal.kind()), refusal.what());
    }
    // Set after both branches, so a refusal without details carries it too.
    if (const auto retryAfter = refusal.retryAfter())
        response.set_header("Retry-After", std::to_string(retryAfter->count()));
}

} // namespace brisklane::server::http

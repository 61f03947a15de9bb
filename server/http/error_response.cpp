/*
 * Turns refusals and bare HTTP statuses into JSON error answers. Both renderers end in
 * renderError, so the answers share one shape.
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
    case RefusalKind::Unreachable:
        return 502;
    }
    // The switch has no default, so a compiler that checks enum switches can point out a new kind
    // without a status. A value matching no case ends up here as 400.
    return 400;
}

void renderError(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    // Message must be valid UTF-8: dump() without an error handler throws on a bad byte.
    response.set_content(Json{{"error", message}}.dump(), "application/json; charset=utf-8");
}

void renderDefaultError(httplib::Response& response) {
    switch (response.status) {
    case 404:
        return renderError(response, 404, "There is nothing at this address.");
    case 413:
        return renderError(response, 413, "The request is too large.");
    case 500:
        return renderError(response, 500, "Something went wrong in the service. Try again.");
    default:
        return renderError(response, response.status, "The request could not be handled.");
    }
}

} // namespace brisklane::server::http

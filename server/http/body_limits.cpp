/*
 * Applies the body size limits in two steps: by the declared length before the body is read, and
 * by the actual size afterwards. Both take the route's limit from bodyLimitOf.
 */
#include "http/body_limits.h"

#include "core/refusal.h"
#include "http/access_guard.h"
#include "http/error_response.h"
#include "sync/sync_receiver.h"

#include <cstdint>
#include <httplib.h>

namespace brisklane::server::http {

namespace {

constexpr const char* kCloudCopyPath = "/api/sync/upload";

std::size_t bodyLimitOf(const std::string& path) {
    return path == "/api/backup/import" || path == kCloudCopyPath ? kMaxDatabaseFileBytes
                                                                  : kMaxBodyBytes;
}

std::string tooLarge(const std::string& path) {
    return std::string("The request is too large; the limit is ") +
           (bodyLimitOf(path) == kMaxBodyBytes ? "32 MB." : "1 GB.");
}

} // namespace

// A body of exactly the limit passes.
void requireBodyWithinLimit(const httplib::Request& request) {
    if (request.body.size() > bodyLimitOf(request.path))
        throw Refusal(RefusalKind::TooLarge, tooLarge(request.path));
}

BodyLimits::BodyLimits(const AccessGuard& guard, const sync::SyncReceiver& receiver)
    : m_guard(guard)
    , m_receiver(receiver) {}

// A cloud copy is vouched for by the key in its Authorization header, other requests by the
// guard's sign-in check.
bool BodyLimits::callerShown(const httplib::Request& request) const {
    if (request.path == kCloudCopyPath)
        return m_receiver.holdsKey(request.get_header_value("Authorization"));
    return m_guard.signedIn(request);
}

bool BodyLimits::refuseBeforeReading(const httplib::Request& request,
                                     httplib::Response& response) const {
    if (!request.has_header("Content-Length")) {
        // A request with neither header announces no body, so it passes.
        if (bodyLimitOf(request.path) == kMaxBodyBytes &&
            request.get_header_value("Transfer-Encoding").find("chunked") != std::string::npos) {
            renderError(response, 411, "The request must say its length (Content-Length).");
            return true;
        }
        return false;
    }
    const auto length = request.get_header_value<std::uint64_t>("Content-Length");
    // With 200 MB declared for an ordinary route, a stranger gets 413 here; a signed-in caller
    // passes, and requireBodyWithinLimit refuses the body once read.
    if (length <= kMaxBodyBytes || (length <= kMaxDatabaseFileBytes && callerShown(request)))
        return false;
    renderError(response, 413, tooLarge(request.path));
    return true;
}

} // namespace brisklane::server::http

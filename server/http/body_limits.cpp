/*
 * Limits request bodies by path and by whether the caller has shown who it is. allowance() works
 * on the head alone: it admits the caller, then checks the declared length.
 * requireBodyWithinLimit() measures the body actually read.
 */
#include "http/body_limits.h"

#include "core/refusal.h"
#include "http/access_guard.h"
#include "http/access_table.h"
#include "sync/sync_receiver.h"

#include <cstdint>
#include <httplib.h>

namespace brisklane::server::http {

namespace {

constexpr const char* kCloudCopyPath = "/api/sync/upload";

bool takesDatabaseFile(const std::string& path) {
    return path == "/api/backup/import" || path == kCloudCopyPath;
}

std::size_t bodyLimitOf(const std::string& path) {
    if (takesDatabaseFile(path))
        return kMaxDatabaseFileBytes;
    return path == "/api/products/import" ? kMaxCatalogueFileBytes : kMaxBodyBytes;
}

// The sizes are spelled out by hand, so changing a limit means changing its text here.
std::string tooLarge(const std::string& path) {
    const std::size_t limit = bodyLimitOf(path);
    return std::string("The request is too large; the limit is ") +
           (limit == kMaxBodyBytes            ? "32 MB."
            : limit == kMaxCatalogueFileBytes ? "256 MB."
                                              : "1 GB.");
}

} // namespace

void requireBodyWithinLimit(const httplib::Request& request) {
    if (request.body.size() > bodyLimitOf(request.path))
        throw Refusal(RefusalKind::TooLarge, tooLarge(request.path));
}

BodyLimits::BodyLimits(const AccessGuard& guard, const sync::SyncReceiver& receiver)
    : m_guard(guard)
    , m_receiver(receiver) {}

// The results of both admit() calls are dropped: a refusal leaves as an exception, so returning
// true means admitted.
bool BodyLimits::callerShown(const httplib::Request& head, const AccessRule& rule) const {
    // Must come first: the table marks this route Access::Anyone, so its sync key would otherwise
    // go unchecked here.
    if (head.path == kCloudCopyPath) {
        m_receiver.admit(head.get_header_value("Authorization"),
                         head.get_header_value("X-Business-Id"));
        return true;
    }
    if (rule.access != Access::Anyone) {
        m_guard.admit(rule, head);
        return true;
    }
    // An open route needs no token; false only keeps the caller to the general limit.
    return m_guard.signedIn(head);
}

transport::BodyAllowance BodyLimits::allowance(const httplib::Request& head,
                                               const AccessRule& rule) const {
    const bool shown = callerShown(head, rule);
    if (!head.has_header("Content-Length") && !takesDatabaseFile(head.path))
        throw Refusal(RefusalKind::LengthRequired,
                      "The request must say its length (Content-Length).");
    const std::size_t readable = shown ? bodyLimitOf(head.path) : kMaxBodyBytes;
    // The limit itself still passes: 33,554,432 bytes are taken on an ordinary route, one more is
    // refused.
    if (head.has_header("Content-Length") &&
        head.get_header_value<std::uint64_t>("Content-Length") > readable)
        throw Refusal(RefusalKind::TooLarge, tooLarge(head.path));
    return {readable, tooLarge(head.path), shown};
}

} // namespace brisklane::server::http

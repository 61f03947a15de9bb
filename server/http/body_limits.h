#pragma once

#include <cstddef>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace brisklane::server::sync {
class SyncReceiver;
}

namespace brisklane::server::http {

class AccessGuard;

/// Most requests carry up to 32 MB (logos travel as data URLs); the routes that take a whole
/// database file (an import, a cloud copy) up to 1 GB.
constexpr std::size_t kMaxBodyBytes = 32u * 1024u * 1024u;
constexpr std::size_t kMaxDatabaseFileBytes = 1024u * 1024u * 1024u;

/// Refuses (TooLarge) a body, once read, larger than its route takes.
void requireBodyWithinLimit(const httplib::Request& request);

/// Decides, once a request's headers are read and before its body is, whether the body may be
/// read at all. Up to 32 MB from anyone. Beyond that only from a caller who has shown who it is
/// (a signed-in account's token; the sync key for a cloud copy), so that nobody else can make the
/// service hold a large body; a body then larger than its route takes is refused once read, so
/// that the caller gets the answer rather than a broken connection. A body of unknown length is
/// taken only by the routes of database files.
class BodyLimits {
public:
    BodyLimits(const AccessGuard& guard, const sync::SyncReceiver& receiver);

    /// True when it answered (411 or 413) and the body must not be read.
    bool refuseBeforeReading(const httplib::Request& request, httplib::Response& response) const;

private:
    bool callerShown(const httplib::Request& request) const;

    const AccessGuard& m_guard;
    const sync::SyncReceiver& m_receiver;
};

} // namespace brisklane::server::http

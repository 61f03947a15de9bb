#pragma once

#include "transport/route_table.h"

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
struct AccessRule;

/// Most requests carry up to 32 MB (logos travel as data URLs); a catalogue file to import up to
/// 256 MB; the routes that take a whole database file (an import, a cloud copy) up to 1 GB.
constexpr std::size_t kMaxBodyBytes = 32u * 1024u * 1024u;
constexpr std::size_t kMaxCatalogueFileBytes = 256u * 1024u * 1024u;
constexpr std::size_t kMaxDatabaseFileBytes = 1024u * 1024u * 1024u;

/// Refuses (TooLarge) a body, once read, larger than its route takes.
void requireBodyWithinLimit(const httplib::Request& request);

/// Decides, once a request's head is read and before its body is, whether and how much of the
/// body may be read. The route's access rule comes first: a caller it refuses is answered before
/// a byte of the body is read. Up to 32 MB (as sent and once decoded) from anyone; a catalogue
/// file up to 256 MB and a database file up to 1 GB, only from a caller who has shown who it is
/// (a signed-in account's token; the business's sync key for a cloud copy), so that nobody else
/// can make the service hold a large body. A body of unknown length is taken only by the routes
/// of database files.
class BodyLimits {
public:
    BodyLimits(const AccessGuard& guard, const sync::SyncReceiver& receiver);

    /// How much of the body may be read; refuses (Refusal) when none may.
    transport::BodyAllowance allowance(const httplib::Request& head, const AccessRule& rule) const;

private:
    bool callerShown(const httplib::Request& head, const AccessRule& rule) const;

    const AccessGuard& m_guard;
    const sync::SyncReceiver& m_receiver;
};

} // namespace brisklane::server::http

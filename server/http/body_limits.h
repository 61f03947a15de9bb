#pragma once

#include <cstddef>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace brisklane::server::http {

/// Most requests carry up to 32 MB (logos travel as data URLs); the routes that take a whole
/// database file (an import, a cloud copy) up to 1 GB.
constexpr std::size_t kMaxBodyBytes = 32u * 1024u * 1024u;
constexpr std::size_t kMaxDatabaseFileBytes = 1024u * 1024u * 1024u;

/// Run before a request's body is read: refuses a body larger than its route takes (413), and on
/// the routes of small bodies one of unknown length (411). True when it answered.
bool refuseOversizedBody(const httplib::Request& request, httplib::Response& response);

} // namespace brisklane::server::http

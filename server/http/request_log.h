#pragma once

#include <chrono>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace brisklane::server::http {

/// One line per request on standard output: method, path (no query), status, milliseconds.
/// Never a body, header, token or query value. Failed writes (the till gone) are ignored.
void logRequest(const httplib::Request& request, const httplib::Response& response,
                std::chrono::steady_clock::duration took);

} // namespace brisklane::server::http

#pragma once

#include <functional>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace brisklane::server::http {

/// One line per request on standard output: method, path (no query), status, milliseconds.
/// Never a body, header, token or query value. Failed writes (the till gone) are ignored.
/// `beforeBody` runs once the headers are read, before the body is: true when it answered.
void installRequestLog(httplib::Server& server,
                       std::function<bool(const httplib::Request&, httplib::Response&)> beforeBody);

} // namespace brisklane::server::http

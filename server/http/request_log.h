#pragma once

namespace httplib {
class Server;
}

namespace brisklane::server::http {

/// One line per request on standard output: method, path (no query), status, milliseconds.
/// Never a body, header, token or query value. Failed writes (the till gone) are ignored.
void installRequestLog(httplib::Server& server);

} // namespace brisklane::server::http

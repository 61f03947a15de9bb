#pragma once

#include "http/access_guard.h"
#include "http/call.h"
#include "transport/route_table.h"

#include <functional>
#include <string>
#include <string_view>

namespace brisklane::server::http {

class BodyLimits;

/// What answers one request of a route, as the HTTP server calls it.
using HttpHandler = transport::Handler;

/// Where registered routes go: the HTTP server's route table, or a fuzzer that calls them without
/// sockets. The admission decides from a request's head whether its body may be read.
using RouteSink = std::function<void(std::string_view method, const std::string& pattern,
                                     HttpHandler handler, transport::Admission admission)>;

/// Registers routes so that every one goes through the access table, before its body is read and
/// again before it runs, and every refusal is rendered as {"error": …}. Registering a route that
/// the table does not list throws.
class Router {
public:
    using Handler = std::function<void(Call&)>;

    Router(transport::RouteTable& routes, const AccessGuard& guard, const BodyLimits& limits);
    Router(RouteSink sink, const AccessGuard& guard, const BodyLimits& limits);

    void get(const std::string& pattern, Handler handler);
    void post(const std::string& pattern, Handler handler);
    void put(const std::string& pattern, Handler handler);
    void del(const std::string& pattern, Handler handler);

private:
    void add(std::string_view method, const std::string& pattern, Handler handler);

    RouteSink m_sink;
    const AccessGuard& m_guard;
    const BodyLimits& m_limits;
};

} // namespace brisklane::server::http

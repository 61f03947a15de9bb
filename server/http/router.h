#pragma once

#include "http/access_guard.h"
#include "http/call.h"

#include <functional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace brisklane::server::http {

/// What answers one request of a route, as the HTTP server calls it.
using HttpHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

/// Where registered routes go: the HTTP server, or a fuzzer that calls them without sockets.
using RouteSink =
    std::function<void(std::string_view method, const std::string& pattern, HttpHandler handler)>;

/// Registers routes so that every one goes through the access table and every refusal is
/// rendered as {"error": …}. Registering a route that the table does not list throws.
class Router {
public:
    using Handler = std::function<void(Call&)>;

    Router(httplib::Server& server, const AccessGuard& guard);
    Router(RouteSink sink, const AccessGuard& guard);

    void get(const std::string& pattern, Handler handler);
    void post(const std::string& pattern, Handler handler);
    void put(const std::string& pattern, Handler handler);
    void del(const std::string& pattern, Handler handler);

private:
    void add(std::string_view method, const std::string& pattern, Handler handler);

    RouteSink m_sink;
    const AccessGuard& m_guard;
};

} // namespace brisklane::server::http

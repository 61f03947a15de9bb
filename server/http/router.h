#pragma once

#include "http/access_guard.h"
#include "http/call.h"

#include <functional>
#include <string>

namespace httplib {
class Server;
}

namespace brisklane::server::http {

/// Registers routes so that every one goes through the access table and every refusal is
/// rendered as {"error": …}. Registering a route that the table does not list throws.
class Router {
public:
    using Handler = std::function<void(Call&)>;

    Router(httplib::Server& server, const AccessGuard& guard);

    void get(const std::string& pattern, Handler handler);
    void post(const std::string& pattern, Handler handler);
    void put(const std::string& pattern, Handler handler);
    void del(const std::string& pattern, Handler handler);

private:
    std::function<void(const httplib::Request&, httplib::Response&)>
    guarded(std::string_view method, const std::string& pattern, Handler handler) const;

    httplib::Server& m_server;
    const AccessGuard& m_guard;
};

} // namespace brisklane::server::http

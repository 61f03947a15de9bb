#include "http/router.h"

#include "http/body_limits.h"
#include "http/error_response.h"

#include <httplib.h>
#include <stdexcept>

namespace brisklane::server::http {

Router::Router(httplib::Server& server, const AccessGuard& guard)
    : m_server(server)
    , m_guard(guard) {}

std::function<void(const httplib::Request&, httplib::Response&)>
Router::guarded(std::string_view method, const std::string& pattern, Handler handler) const {
    const AccessRule* rule = findAccessRule(method, pattern);
    if (!rule)
        throw std::logic_error("No access rule for " + std::string(method) + " " + pattern);
    // The guard outlives the router, which is only needed while routes are registered.
    return [&guard = m_guard, rule, handler = std::move(handler)](const httplib::Request& request,
                                                                  httplib::Response& response) {
        try {
            requireBodyWithinLimit(request);
            Call call(request, response, guard.admit(*rule, request));
            handler(call);
        } catch (const Refusal& refusal) {
            renderError(response, statusFor(refusal.kind()), refusal.what());
        } catch (const Json::exception&) {
            renderError(response, 400, "The request holds a value of the wrong kind.");
        }
    };
}

void Router::get(const std::string& pattern, Handler handler) {
    m_server.Get(pattern, guarded("GET", pattern, std::move(handler)));
}

void Router::post(const std::string& pattern, Handler handler) {
    m_server.Post(pattern, guarded("POST", pattern, std::move(handler)));
}

void Router::put(const std::string& pattern, Handler handler) {
    m_server.Put(pattern, guarded("PUT", pattern, std::move(handler)));
}

void Router::del(const std::string& pattern, Handler handler) {
    m_server.Delete(pattern, guarded("DELETE", pattern, std::move(handler)));
}

} // namespace brisklane::server::http

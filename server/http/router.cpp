/*
 * Wraps each route's handler in the same steps: check the body size, admit the caller under the
 * route's access rule, run the handler, and turn refusals into error answers. The four public
 * registration methods all end in add, which finds the rule once, at registration, and passes the
 * wrapped handler to the sink. Requests later run that wrapper without touching the Router again.
 */
#include "http/router.h"

#include "http/body_limits.h"
#include "http/error_response.h"

#include <httplib.h>
#include <stdexcept>

namespace brisklane::server::http {

namespace {

RouteSink serverSink(httplib::Server& server) {
    return [&server](std::string_view method, const std::string& pattern, HttpHandler handler) {
        // Whatever is not GET, POST or PUT is registered as DELETE; add passes no fifth method.
        if (method == "GET")
            server.Get(pattern, std::move(handler));
        else if (method == "POST")
            server.Post(pattern, std::move(handler));
        else if (method == "PUT")
            server.Put(pattern, std::move(handler));
        else
            server.Delete(pattern, std::move(handler));
    };
}

} // namespace

Router::Router(httplib::Server& server, const AccessGuard& guard)
    : Router(serverSink(server), guard) {}

Router::Router(RouteSink sink, const AccessGuard& guard)
    : m_sink(std::move(sink))
    , m_guard(guard) {}

void Router::add(std::string_view method, const std::string& pattern, Handler handler) {
    // Looked up at startup, so a route missing from the access table stops registration instead of
    // failing on a request. The handler keeps this pointer, so the rule must stay in place while
    // requests are served.
    const AccessRule* rule = findAccessRule(method, pattern);
    if (!rule)
        throw std::logic_error("No access rule for " + std::string(method) + " " + pattern);
    // The guard outlives the router, which is only needed while routes are registered.
    m_sink(method, pattern,
           [&guard = m_guard, rule, handler = std::move(handler)](const httplib::Request& request,
                                                                  httplib::Response& response) {
               try {
                   // The size check comes first, so an oversized body is refused before the guard
                   // runs or the handler parses anything.
                   requireBodyWithinLimit(request);
                   Call call(request, response, guard.admit(*rule, request));
                   handler(call);
               } catch (const Refusal& refusal) {
                   // Other exceptions pass through to the server's own exception handler, which
                   // answers 500.
                   renderError(response, statusFor(refusal.kind()), refusal.what());
               } catch (const Json::exception&) {
                   renderError(response, 400, "The request holds a value of the wrong kind.");
               }
           });
}

void Router::get(const std::string& pattern, Handler handler) {
    add("GET", pattern, std::move(handler));
}

void Router::post(const std::string& pattern, Handler handler) {
    add("POST", pattern, std::move(handler));
}

void Router::put(const std::string& pattern, Handler handler) {
    add("PUT", pattern, std::move(handler));
}

void Router::del(const std::string& pattern, Handler handler) {
    add("DELETE", pattern, std::move(handler));
}

} // namespace brisklane::server::http

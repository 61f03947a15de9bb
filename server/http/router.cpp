/*
 * Wraps each route's handler so that access and body size are judged around it. Registration looks
 * up the route's rule once and hands the sink two closures: an admission that sees only the
 * request's head, and a handler that checks the request again, builds the Call and runs the route.
 * Both turn a Refusal into an answer themselves.
 */
#include "http/router.h"

#include "http/body_limits.h"
#include "http/error_response.h"

#include <httplib.h>
#include <stdexcept>

namespace brisklane::server::http {

namespace {

// An address no route takes is open to anyone: only the size of its body is judged.
const AccessRule kUnmatchedRule{"", "", Access::Anyone, {}};

// Whether a route's body may be read, and how much of it: its refusals rendered as every other.
transport::Admission admissionOf(const BodyLimits& limits, const AccessRule& rule) {
    // Captures both by reference, so the limits and the rule must live as long as requests are
    // served; kUnmatchedRule does, being a namespace constant.
    return
        [&limits, &rule](const httplib::Request& head,
                         httplib::Response& response) -> std::optional<transport::BodyAllowance> {
            try {
                return limits.allowance(head, rule);
            } catch (const Refusal& refusal) {
                renderRefusal(response, refusal);
                // No allowance means the body is not to be read; the response already holds the
                // refusal.
                return std::nullopt;
            }
        };
}

RouteSink tableSink(transport::RouteTable& routes) {
    return [&routes](std::string_view method, const std::string& pattern, HttpHandler handler,
                     transport::Admission admission) {
        routes.add(method, pattern, std::move(handler), std::move(admission));
    };
}

} // namespace

Router::Router(transport::RouteTable& routes, const AccessGuard& guard, const BodyLimits& limits)
    : Router(tableSink(routes), guard, limits) {
    // Only this constructor sets it, since a bare sink has no place for unmatched addresses.
    routes.setUnmatchedAdmission(admissionOf(limits, kUnmatchedRule));
}

Router::Router(RouteSink sink, const AccessGuard& guard, const BodyLimits& limits)
    : m_sink(std::move(sink))
    , m_guard(guard)
    , m_limits(limits) {}

void Router::add(std::string_view method, const std::string& pattern, Handler handler) {
    const AccessRule* rule = findAccessRule(method, pattern);
    // Thrown while routes are registered, so a route left out of the table fails at startup and
    // not on its first request.
    if (!rule)
        throw std::logic_error("No access rule for " + std::string(method) + " " + pattern);
    // The guard and the limits outlive the router, which is only needed while routes are
    // registered.
    auto admission = [&limits = m_limits, rule](
                         const httplib::Request& head,
                         httplib::Response& response) -> std::optional<transport::BodyAllowance> {
        try {
            return limits.allowance(head, *rule);
        } catch (const Refusal& refusal) {
            renderRefusal(response, refusal);
            return std::nullopt;
        }
    };
    m_sink(
        method, pattern,
        [&guard = m_guard, rule, handler = std::move(handler)](const httplib::Request& request,
                                                               httplib::Response& response) {
            try {
                // Size comes before access: an oversized body is refused without asking the guard.
                requireBodyWithinLimit(request);
                // The guard's result goes into the Call, so a handler never runs for a request the
                // guard refused.
                Call call(request, response, guard.admit(*rule, request));
                handler(call);
            } catch (const Refusal& refusal) {
                renderRefusal(response, refusal);
            } catch (const Json::exception&) {
                // Catches wrong JSON types met anywhere in the handler, such as text where a
                // number is read. Other exceptions pass through to the server.
                renderError(response, 400, "The request holds a value of the wrong kind.");
            }
        },
        std::move(admission));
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

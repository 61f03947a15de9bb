/*
 * Keeps the routes in a plain list and looks a request up by trying them in turn, cheap tests
 * first, so that the regular expression runs only where method and literal start already fit.
 */
#include "transport/route_table.h"

#include <httplib.h>

namespace brisklane::server::transport {

namespace {

std::string literalStartOf(const std::string& pattern) {
    // "/api/items/([0-9]+)" gives "/api/items/"; without a special character, npos keeps the whole
    // pattern.
    return pattern.substr(0, pattern.find_first_of("()[]{}.*+?\\^$|"));
}

} // namespace

void RouteTable::add(std::string_view method, const std::string& pattern, Handler handler,
                     Admission admission) {
    m_routes.push_back({std::string(method), pattern, literalStartOf(pattern), std::regex(pattern),
                        std::move(handler), std::move(admission)});
}

const Route* RouteTable::find(httplib::Request& request) const {
    for (const Route& route : m_routes)
        if (route.method == request.method && request.path.starts_with(route.literalStart) &&
            std::regex_match(request.path, request.matches, route.expression))
            return &route;
    return nullptr;
}

void RouteTable::setUnmatchedAdmission(Admission admission) {
    m_unmatched = std::move(admission);
}

} // namespace brisklane::server::transport

#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib

namespace brisklane::server::transport {

/// Answers one request whose head and body have been read.
using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

/// How much of a body may be read, and what to answer when it turns out larger.
struct BodyAllowance {
    std::size_t maxBytes = 0;
    std::string tooLarge;
    /// Whether the caller has shown who it is: their bodies are not held to the share of memory
    /// that bodies from anyone take turns with.
    bool callerShown = false;
};

/// Decides, from a request's head alone, whether its body may be read: the allowance, or none
/// when it answered the request itself (a refusal in the response). May wait on the database.
using Admission =
    std::function<std::optional<BodyAllowance>(const httplib::Request&, httplib::Response&)>;

struct Route {
    std::string method;
    std::string pattern;
    std::string literalStart; // the pattern up to its first special character: a cheap first test
    std::regex expression;
    Handler handler;
    Admission admission;
};

/// The service's routes, matched in the order they were added: the first whose method is the
/// request's and whose pattern matches the whole path.
class RouteTable {
public:
    void add(std::string_view method, const std::string& pattern, Handler handler,
             Admission admission);

    /// The route for the request, with its pattern's captures put in request.matches (which
    /// refer to request.path: the request must not move afterwards); none when no route matches.
    const Route* find(httplib::Request& request) const;

    /// What a request that no route takes is told before its body, if it has one: a body too
    /// large is refused as such rather than as an unknown address.
    void setUnmatchedAdmission(Admission admission);
    const Admission& unmatchedAdmission() const { return m_unmatched; }

private:
    std::vector<Route> m_routes;
    Admission m_unmatched;
};

} // namespace brisklane::server::transport

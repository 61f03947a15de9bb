/*
 * Decides whether a request may go on, given the access rule of its route. The token is read from
 * the Authorization header and passed to the auth service, and the resulting principal's role is
 * then checked against the rule. Failures of either check leave as a Refusal.
 */
#include "http/access_guard.h"

#include "auth/auth_service.h"
#include "core/refusal.h"

#include <httplib.h>

namespace brisklane::server::http {

namespace {

// "Bearer abc" gives "abc"; a missing header, another scheme or "Bearer " with nothing after it
// gives none. The scheme is compared case-sensitively, so "bearer abc" gives none too.
std::optional<std::string> bearerToken(const httplib::Request& request) {
    constexpr std::string_view scheme = "Bearer ";
    const auto& header = request.get_header_value("Authorization");
    if (header.size() <= scheme.size() || header.compare(0, scheme.size(), scheme) != 0)
        return std::nullopt;
    return header.substr(scheme.size());
}

} // namespace

AccessGuard::AccessGuard(auth::AuthService& auth)
    : m_auth(auth) {}

std::optional<auth::Principal> AccessGuard::admit(const AccessRule& rule,
                                                  const httplib::Request& request) const {
    // Open routes return before the token is looked at, so their handlers get no principal even
    // from a signed-in caller.
    if (rule.access == Access::Anyone)
        return std::nullopt;
    const auto token = bearerToken(request);
    auto principal = token ? m_auth.authenticate(*token) : std::nullopt;
    if (!principal)
        throw Refusal(RefusalKind::NotSignedIn, "Sign in to continue.");
    // SignedIn rules skip the role list, so roles set on such a rule would have no effect.
    if (rule.access == Access::Roles)
        requireRole(*principal, rule.roles);
    return principal;
}

bool AccessGuard::signedIn(const httplib::Request& request) const {
    const auto token = bearerToken(request);
    return token && m_auth.authenticate(*token);
}

void AccessGuard::requireRole(const auth::Principal& principal, auth::RoleSet roles) {
    if (!roles.contains(principal.account.role))
        throw Refusal(RefusalKind::Forbidden, "You don't have permission to do that.");
}

} // namespace brisklane::server::http

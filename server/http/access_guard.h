#pragma once

#include "auth/account.h"
#include "http/access_table.h"

#include <optional>

namespace httplib {
struct Request;
}

namespace brisklane::server::auth {
class AuthService;
}

namespace brisklane::server::http {

/// Applies an access rule to a request: the bearer token, then the role.
class AccessGuard {
public:
    explicit AccessGuard(auth::AuthService& auth);

    /// The signed-in principal (none for Access::Anyone). Refuses with NotSignedIn
    /// "Sign in to continue." or Forbidden "You don't have permission to do that.".
    std::optional<auth::Principal> admit(const AccessRule& rule,
                                         const httplib::Request& request) const;

    /// Whether the request carries the token of a signed-in account, whatever the route.
    bool signedIn(const httplib::Request& request) const;

    /// The finer checks inside a route (e.g. identity settings) refuse the same way.
    static void requireRole(const auth::Principal& principal, auth::RoleSet roles);

private:
    auth::AuthService& m_auth;
};

} // namespace brisklane::server::http

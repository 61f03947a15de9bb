#pragma once

#include "auth/roles.h"

#include <string_view>

namespace brisklane::server::http {

/// Who may call a route.
enum class Access {
    Anyone,   // no sign-in needed
    SignedIn, // any signed-in account
    Roles,    // a signed-in account whose role is listed
};

struct AccessRule {
    std::string_view method;
    std::string_view pattern; // exactly as the route is registered
    Access access;
    auth::RoleSet roles{};
};

/// The table's rule for a route, or null: a route without a rule is never served.
const AccessRule* findAccessRule(std::string_view method, std::string_view pattern);

/// Who may change the identity settings (software name, logo, favicon, theme, accent).
inline constexpr auth::RoleSet kIdentitySettingsRoles{auth::Role::SuperAdmin};

/// Who may close or move cash in any open shift, not only one they opened, see an open shift's
/// running expected cash, and list every shift.
inline constexpr auth::RoleSet kShiftManagerRoles{auth::Role::SuperAdmin, auth::Role::Admin,
                                                  auth::Role::Supervisor};

/// Who may send an offline sale that another account made, when that cashier cannot sign in.
inline constexpr auth::RoleSet kSellForAnotherAccountRoles{auth::Role::SuperAdmin,
                                                           auth::Role::Admin};

} // namespace brisklane::server::http

#include "http/access_table.h"

#include <array>

namespace brisklane::server::http {

namespace {

using auth::Role;

constexpr auth::RoleSet kAdmins{Role::SuperAdmin, Role::Admin};
constexpr auth::RoleSet kManagers{Role::SuperAdmin, Role::Admin, Role::Supervisor};
constexpr auth::RoleSet kCatalogueEditors{Role::SuperAdmin, Role::Admin, Role::Supervisor,
                                          Role::DataEntry};

// Who may do what, one row per route. Each area adds the rows of its own routes here.
// Setup is open to anyone, and the setup itself refuses once any account exists.
constexpr std::array kRules{
    AccessRule{"GET", "/health", Access::Anyone},
    AccessRule{"GET", "/api/setup/status", Access::Anyone},
    AccessRule{"POST", "/api/setup", Access::Anyone},
    AccessRule{"POST", "/api/auth/login", Access::Anyone},
    AccessRule{"GET", "/api/auth/me", Access::SignedIn},
    AccessRule{"POST", "/api/auth/logout", Access::SignedIn},
    AccessRule{"GET", "/api/auth/superadmin-presence", Access::SignedIn},
    AccessRule{"GET", "/api/settings", Access::SignedIn},
    AccessRule{"PUT", "/api/settings", Access::Roles, kAdmins},
    AccessRule{"GET", "/api/categories", Access::SignedIn},
    AccessRule{"POST", "/api/categories", Access::Roles, kCatalogueEditors},
    AccessRule{"DELETE", "/api/categories/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"GET", "/api/activity-log", Access::Roles, kManagers},
};

} // namespace

const AccessRule* findAccessRule(std::string_view method, std::string_view pattern) {
    for (const auto& rule : kRules)
        if (rule.method == method && rule.pattern == pattern)
            return &rule;
    return nullptr;
}

} // namespace brisklane::server::http

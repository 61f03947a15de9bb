/*
 * Maps roles to their stored names and display labels, and names back to roles, from a single
 * table.
 */
#include "auth/roles.h"

#include <array>

namespace brisklane::server::auth {

namespace {

struct RoleTexts {
    Role role;
    std::string_view name;
    std::string_view label;
};

// The rows must stay in the order of the Role enum, because roleName and roleLabel index by its
// value: Supervisor is 2 and reads kRoles[2].
constexpr std::array<RoleTexts, 5> kRoles{{
    {Role::SuperAdmin, "SUPER_ADMIN", "Super admin"},
    {Role::Admin, "ADMIN", "Admin"},
    {Role::Supervisor, "SUPERVISOR", "Supervisor"},
    {Role::DataEntry, "DATA_ENTRY", "Data entry staff"},
    {Role::FrontDesk, "FRONT_DESK", "Front desk clerk"},
}};

} // namespace

std::string_view roleName(Role role) {
    return kRoles[static_cast<unsigned>(role)].name;
}

std::string_view roleLabel(Role role) {
    return kRoles[static_cast<unsigned>(role)].label;
}

// The match is exact, so "admin" gives nullopt while "ADMIN" gives Role::Admin.
std::optional<Role> roleFromName(std::string_view name) {
    for (const auto& texts : kRoles)
        if (texts.name == name)
            return texts.role;
    return std::nullopt;
}

} // namespace brisklane::server::auth

/*
 * Translates roles to names and labels, and names back to roles, from one constant table.
 */
#include "auth/roles.h"

#include "common/wire_texts.h"

#include <array>

namespace brisklane::server::auth {

namespace {

struct RoleTexts {
    Role role;
    std::string_view name;
    std::string_view label;
};

// roleName and roleLabel index this by the enum's value, so rows must keep the order of Role:
// Supervisor is 2 and reads the third row.
constexpr std::array<RoleTexts, 5> kRoles{{
    {Role::SuperAdmin, wire::roles::superAdmin, "Super admin"},
    {Role::Admin, wire::roles::admin, "Admin"},
    {Role::Supervisor, wire::roles::supervisor, "Supervisor"},
    {Role::DataEntry, wire::roles::dataEntry, "Data entry staff"},
    {Role::FrontDesk, wire::roles::frontDesk, "Front desk clerk"},
}};

} // namespace

std::string_view roleName(Role role) {
    return kRoles[static_cast<unsigned>(role)].name;
}

std::string_view roleLabel(Role role) {
    return kRoles[static_cast<unsigned>(role)].label;
}

// The match is exact, case included.
std::optional<Role> roleFromName(std::string_view name) {
    for (const auto& texts : kRoles)
        if (texts.name == name)
            return texts.role;
    return std::nullopt;
}

} // namespace brisklane::server::auth

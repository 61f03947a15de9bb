#include "auth/roles.h"

#include <array>
#include <utility>

namespace brisklane::server::auth {

namespace {

constexpr std::array<std::pair<Role, std::string_view>, 5> kNames{{
    {Role::SuperAdmin, "SUPER_ADMIN"},
    {Role::Admin, "ADMIN"},
    {Role::Supervisor, "SUPERVISOR"},
    {Role::DataEntry, "DATA_ENTRY"},
    {Role::FrontDesk, "FRONT_DESK"},
}};

} // namespace

std::string_view roleName(Role role) {
    return kNames[static_cast<unsigned>(role)].second;
}

std::optional<Role> roleFromName(std::string_view name) {
    for (const auto& [role, text] : kNames)
        if (text == name)
            return role;
    return std::nullopt;
}

} // namespace brisklane::server::auth

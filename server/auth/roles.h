#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

namespace brisklane::server::auth {

/// The staff roles; their names travel as upper-case texts ("SUPER_ADMIN").
enum class Role : unsigned { SuperAdmin, Admin, Supervisor, DataEntry, FrontDesk };

std::string_view roleName(Role role);
std::optional<Role> roleFromName(std::string_view name);
/// How people read the role: "Super admin", "Admin", "Supervisor", "Data entry staff",
/// "Front desk clerk".
std::string_view roleLabel(Role role);

/// A set of roles, as the access table lists them.
class RoleSet {
public:
    constexpr RoleSet(std::initializer_list<Role> roles) {
        for (const Role r : roles)
            m_bits |= bit(r);
    }
    constexpr bool contains(Role role) const { return (m_bits & bit(role)) != 0; }

private:
    static constexpr unsigned bit(Role role) { return 1u << static_cast<unsigned>(role); }
    unsigned m_bits = 0;
};

} // namespace brisklane::server::auth

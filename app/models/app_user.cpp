#include "models/app_user.h"

#include "api/json.h"
#include "models/record_reading.h"
#include "models/staff_roles.h"

namespace brisklane {

using namespace reading;

AppUser AppUser::fromJson(const Json& json) {
    requireObject(json);
    // A missing staff code becomes empty text rather than none.
    AppUser user{
        .id = text(json, "id"),
        .staffCode = textOr(json, "staffCode", {}),
        .name = text(json, "name"),
        .role = text(json, "role"),
    };
    // Read, not kept.
    text(json, "email");
    text(json, "tenantId");
    return user;
}

Json AppUser::toStored() const {
    return Json{{"id", id.toStdString()},
                {"staffCode", staffCode.toStdString()},
                {"name", name.toStdString()},
                {"role", role.toStdString()}};
}

std::optional<AppUser> AppUser::fromStored(const Json& json) {
    try {
        requireObject(json);
        return AppUser{.id = text(json, "id"),
                       .staffCode = textOr(json, "staffCode", {}),
                       .name = text(json, "name"),
                       .role = text(json, "role")};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool AppUser::isSuperAdmin() const {
    // The comparison is exact, including case.
    return role == roles::superAdmin;
}

} // namespace brisklane

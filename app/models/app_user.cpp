/*
 * Reads the signed-in user from JSON and answers whether the role is the owner's.
 */
#include "models/app_user.h"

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

bool AppUser::isSuperAdmin() const {
    // The comparison is exact, including case.
    return role == roles::superAdmin;
}

} // namespace brisklane

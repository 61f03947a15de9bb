/*
 * Reads a staff account from a service object. The staff code falls back to an empty text and the
 * active flag to true, while the other members have no fallback here.
 */
#include "models/staff_member.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

StaffMember StaffMember::fromJson(const Json& json) {
    requireObject(json);
    return StaffMember{
        .id = text(json, "id"),
        .staffCode = textOr(json, "staffCode", {}),
        .name = text(json, "name"),
        .email = text(json, "email"),
        .role = text(json, "role"),
        .active = booleanOr(json, "active", true),
    };
}

} // namespace brisklane

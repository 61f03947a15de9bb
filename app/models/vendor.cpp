/*
 * Reads a vendor from a service object; id and name use the plain text reader, while the contact
 * details are optional and may stay none.
 */
#include "models/vendor.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

Vendor Vendor::fromJson(const Json& json) {
    requireObject(json);
    return Vendor{
        .id = text(json, "id"),
        .name = text(json, "name"),
        .contactName = textOrNone(json, "contactName"),
        .phone = textOrNone(json, "phone"),
        .email = textOrNone(json, "email"),
        .address = textOrNone(json, "address"),
    };
}

} // namespace brisklane

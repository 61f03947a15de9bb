/*
 * Reads a product category from JSON; both members go through the plain text reader.
 */
#include "models/category.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

Category Category::fromJson(const Json& json) {
    requireObject(json);
    return Category{.id = text(json, "id"), .name = text(json, "name")};
}

} // namespace brisklane

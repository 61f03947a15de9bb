#include "core/json_fields.h"

#include "core/refusal.h"

namespace brisklane::server {

std::string requiredText(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        throw badInput(std::string("\"") + key + "\" must be a text.");
    return it->get<std::string>();
}

} // namespace brisklane::server

#include "core/json_fields.h"

#include "core/refusal.h"

namespace brisklane::server {

std::string requiredText(const Json& object, const char* key) {
    static const Json absent;
    const auto it = object.find(key);
    return textValue(it == object.end() ? absent : *it, key);
}

std::string textValue(const Json& value, std::string_view key) {
    if (!value.is_string())
        throw badInput("\"" + std::string(key) + "\" must be a text.");
    return value.get<std::string>();
}

} // namespace brisklane::server

#include "core/json_fields.h"

#include "core/refusal.h"

#include <cmath>

namespace brisklane::server {

namespace {

double numberValue(const Json& value, std::string_view key) {
    if (!value.is_number() || !std::isfinite(value.get<double>()))
        throw badInput("\"" + std::string(key) + "\" must be a number.");
    return value.get<double>();
}

} // namespace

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

std::optional<std::string> optionalText(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return textValue(*it, key);
}

double requiredNumber(const Json& object, const char* key) {
    static const Json absent;
    const auto it = object.find(key);
    return numberValue(it == object.end() ? absent : *it, key);
}

double numberMember(const Json& object, const char* key, double fallback) {
    const auto it = object.find(key);
    return it == object.end() ? fallback : numberValue(*it, key);
}

std::optional<double> optionalNumber(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return numberValue(*it, key);
}

bool booleanMember(const Json& object, const char* key, bool fallback) {
    const auto it = object.find(key);
    if (it == object.end())
        return fallback;
    if (!it->is_boolean())
        throw badInput("\"" + std::string(key) + "\" must be true or false.");
    return it->get<bool>();
}

} // namespace brisklane::server

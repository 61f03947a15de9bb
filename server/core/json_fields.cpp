/*
 * Reads typed members out of JSON request bodies and throws a BadInput refusal when a value does
 * not fit. The text readers end in textValue and the number readers in numberValue, so each kind
 * is checked in one place; the readers differ in what they make of an absent or null member.
 */
#include "core/json_fields.h"

#include "common/sale_amounts.h"
#include "core/refusal.h"
#include "core/text.h"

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
    // A default Json is null, so an absent member meets the same refusal in textValue as an
    // explicit null.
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
    // On a value that is not an object, find gives end(), so an array or a number reads as a body
    // without members.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return textValue(*it, key);
}

std::optional<std::string> optionalTrimmedText(const Json& object, const char* key) {
    const auto text = optionalText(object, key);
    // Absent, null and blank all become an empty string here, which the next line turns into none.
    std::string value = text ? trimmed(*text) : std::string();
    return value.empty() ? std::nullopt : std::optional<std::string>(std::move(value));
}

double requiredNumber(const Json& object, const char* key) {
    static const Json absent;
    const auto it = object.find(key);
    return numberValue(it == object.end() ? absent : *it, key);
}

double numberMember(const Json& object, const char* key, double fallback) {
    const auto it = object.find(key);
    // An explicit null is found, so it goes to numberValue and is refused instead of taking the
    // fallback.
    return it == object.end() ? fallback : numberValue(*it, key);
}

double amountMember(const Json& object, const char* key, const std::string& label) {
    // Far above any real amount, low enough that sums and rounding stay finite and exact to the
    // cent.
    constexpr double kMaxAmount = 1e12;
    const double amount = numberMember(object, key, 0);
    const std::string named = label + " (\"" + key + "\")";
    // The range is checked before rounding, so -0.001 is refused although it would round to 0;
    // exactly 1e12 still passes.
    if (amount < 0)
        throw badInput(named + " must be 0 or more.");
    if (amount > kMaxAmount)
        throw badInput(named + " is too large.");
    return round2(amount);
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

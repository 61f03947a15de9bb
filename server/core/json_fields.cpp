/*
 * Reads single members out of a request body and turns a wrong one into a BadInput refusal that
 * names it. The required readers treat an absent member as null, so both fail the same kind check,
 * while the optional ones look for absence or null first. Number readers all end in checkedNumber,
 * which applies the caller's NumberRule.
 */
#include "core/json_fields.h"

#include "common/sale_amounts.h"
#include "core/refusal.h"
#include "core/text.h"

#include <algorithm>
#include <cmath>

namespace brisklane::server {

namespace {

const Json& memberOrNull(const Json& object, const char* key) {
    // Static because a reference to it is returned and must stay valid after the call.
    static const Json absent;
    const auto it = object.find(key);
    return it == object.end() ? absent : *it;
}

double checkedNumber(const Json& value, const char* key, const NumberRule& rule) {
    if (!value.is_number())
        throw badInput("\"" + std::string(key) + "\" must be a number.");
    // Whole numbers in the JSON pass the check above as well and become doubles here.
    const double number = value.get<double>();
    const std::string named = rule.label + " (\"" + key + "\")";
    // The sign is checked first, so a large negative number is refused as negative unless the rule
    // allows it.
    if (number < 0 && !rule.negativeAllowed)
        throw badInput(named + " must be 0 or more.");
    // Written so that a number that is not finite fails it too.
    if (!(std::fabs(number) <= rule.most))
        throw badInput(named + " is too large.");
    return number;
}

} // namespace

std::string requiredText(const Json& object, const char* key) {
    return textValue(memberOrNull(object, key), key);
}

std::string textValue(const Json& value, std::string_view key) {
    if (!value.is_string())
        throw badInput("\"" + std::string(key) + "\" must be a text.");
    return value.get<std::string>();
}

std::string oneOfTexts(const Json& value, std::string_view key,
                       std::span<const std::string_view> allowed) {
    // A value that is not a text gets the same refusal as an unlisted text. The comparison is
    // exact, including case.
    if (value.is_string()) {
        auto text = value.get<std::string>();
        if (std::ranges::find(allowed, text) != allowed.end())
            return text;
    }
    std::string list;
    for (const auto a : allowed)
        list += (list.empty() ? "" : ", ") + std::string(a);
    throw badInput("\"" + std::string(key) + "\" must be one of: " + list + ".");
}

std::optional<std::string> optionalText(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    return textValue(*it, key);
}

std::optional<std::string> optionalTrimmedText(const Json& object, const char* key) {
    const auto text = optionalText(object, key);
    std::string value = text ? trimmed(*text) : std::string();
    // A text of blanks only is empty once trimmed, so it counts as not given.
    return value.empty() ? std::nullopt : std::optional<std::string>(std::move(value));
}

double requiredNumber(const Json& object, const char* key, const NumberRule& rule) {
    return checkedNumber(memberOrNull(object, key), key, rule);
}

double numberMember(const Json& object, const char* key, const NumberRule& rule, double fallback) {
    // Only an absent member takes the fallback; a null is present, so requiredNumber refuses it.
    return object.contains(key) ? requiredNumber(object, key, rule) : fallback;
}

std::optional<double> optionalNumber(const Json& object, const char* key, const NumberRule& rule) {
    // Unlike in numberMember, null here means the same as absent.
    if (memberOrNull(object, key).is_null())
        return std::nullopt;
    return requiredNumber(object, key, rule);
}

double amountMember(const Json& object, const char* key, const std::string& label) {
    // The range is checked before rounding, so -0.001 is refused rather than rounded to 0.
    return round2(numberMember(object, key, {.label = label}));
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

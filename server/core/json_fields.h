#pragma once

#include "core/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisklane::server {

/// A member of a request body as text; absent, null or another kind is refused with BadInput
/// naming the member.
std::string requiredText(const Json& object, const char* key);
/// A member's value as text; another kind is refused with BadInput naming the member.
std::string textValue(const Json& value, std::string_view key);
/// A member as text, or none when absent or null; another kind is refused naming the member.
std::optional<std::string> optionalText(const Json& object, const char* key);
/// A text member trimmed, or none when absent, null or blank; another kind is refused naming it.
std::optional<std::string> optionalTrimmedText(const Json& object, const char* key);
/// A finite number member; absent, null or another kind is refused naming the member.
double requiredNumber(const Json& object, const char* key);
/// A finite number member; absent gives the fallback; null or another kind is refused naming
/// the member.
double numberMember(const Json& object, const char* key, double fallback);
/// An amount of money named `label` ("The total amount"): a number from 0 to a trillion, rounded
/// to 2 decimals; absent gives 0; null, another kind or a value out of range is refused.
double amountMember(const Json& object, const char* key, const std::string& label);
/// A finite number member, or none when absent or null; another kind is refused naming it.
std::optional<double> optionalNumber(const Json& object, const char* key);
/// A boolean member; absent gives the fallback; null or another kind is refused naming it.
bool booleanMember(const Json& object, const char* key, bool fallback);

} // namespace brisklane::server

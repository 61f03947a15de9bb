#pragma once

#include "core/json.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace brisklane::server {

/// A member of a request body as text; absent, null or another kind is refused with BadInput
/// naming the member.
std::string requiredText(const Json& object, const char* key);
/// A member's value as text; another kind is refused with BadInput naming the member.
std::string textValue(const Json& value, std::string_view key);
/// A member's value when it is one of the texts `allowed`; anything else is refused with BadInput
/// naming the member and listing them.
std::string oneOfTexts(const Json& value, std::string_view key,
                       std::span<const std::string_view> allowed);
/// A member as text, or none when absent or null; another kind is refused naming the member.
std::optional<std::string> optionalText(const Json& object, const char* key);
/// A text member trimmed, or none when absent, null or blank; another kind is refused naming it.
std::optional<std::string> optionalTrimmedText(const Json& object, const char* key);
/// The most one amount of money may be: far above a shop's, low enough that a sale's arithmetic
/// stays exact to the cent and that the sums of many such amounts stay finite.
inline constexpr double kMaxAmount = 1e12;
/// The most units one quantity may count: far above a shop's stock, and within the 32-bit whole
/// numbers that PostgreSQL keeps a sale line's quantity in.
inline constexpr double kMaxQuantity = 1e9;

/// What a number member may hold, and what its refusals call it ("The stock quantity"). By
/// default an amount of money: from 0 to kMaxAmount.
struct NumberRule {
    std::string label;
    double most = kMaxAmount; // the largest size allowed, either side of 0
    bool negativeAllowed = false;
};

/// A number member within its rule, kept as sent; absent, null, another kind or a number out of
/// the rule is refused with BadInput naming the member.
double requiredNumber(const Json& object, const char* key, const NumberRule& rule);
/// The same; absent gives the fallback.
double numberMember(const Json& object, const char* key, const NumberRule& rule,
                    double fallback = 0);
/// The same; absent or null gives none.
std::optional<double> optionalNumber(const Json& object, const char* key, const NumberRule& rule);
/// An amount of money named `label` ("The total amount"), rounded to 2 decimals; absent gives 0.
double amountMember(const Json& object, const char* key, const std::string& label);
/// A boolean member; absent gives the fallback; null or another kind is refused naming it.
bool booleanMember(const Json& object, const char* key, bool fallback);

} // namespace brisklane::server

#pragma once

#include "core/json.h"

#include <string>
#include <string_view>

namespace brisklane::server {

/// A member of a request body as text; absent, null or another kind is refused with BadInput
/// naming the member.
std::string requiredText(const Json& object, const char* key);
/// A member's value as text; another kind is refused with BadInput naming the member.
std::string textValue(const Json& value, std::string_view key);

} // namespace brisklane::server

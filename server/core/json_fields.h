#pragma once

#include "core/json.h"

#include <string>

namespace brisklane::server {

/// A member of a request body as text; absent, null or another kind is refused with BadInput
/// naming the member.
std::string requiredText(const Json& object, const char* key);

} // namespace brisklane::server

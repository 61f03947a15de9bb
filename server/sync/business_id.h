#pragma once

#include <string>
#include <string_view>

namespace brisklane::server::sync {

/// Whether the text can be a business's id as cloud copies name it: 1 to 64 letters, digits and
/// '-' (business ids are UUIDs). Such a text is safe as a file name, which nothing else is.
bool isBusinessId(std::string_view text);

/// Refuses (BadInput) an upload's X-Business-Id that is not a business's id.
void requireBusinessId(const std::string& id);

} // namespace brisklane::server::sync

#pragma once

#include "core/json.h"

#include <optional>
#include <string>
#include <string_view>

namespace brisklane::server {

// Writers that append JSON values straight to an answer's text, for answers too large to build
// as Json objects first (the full product list).

/// The text as a JSON string, quoted and escaped.
void appendJsonString(std::string& out, std::string_view text);
/// The text as a JSON string, or null.
void appendJsonStringOrNull(std::string& out, const std::optional<std::string>& text);
/// The shortest text that reads back as the same number.
void appendJsonNumber(std::string& out, double value);
/// The number, or null.
void appendJsonNumberOrNull(std::string& out, const std::optional<double>& value);
/// true or false.
void appendJsonBool(std::string& out, bool value);

/// A whole answer's text: compact, and any byte that is not UTF-8 replaced (texts that came in
/// through headers are not checked, and one bad byte must not make a record unreadable forever).
std::string answerText(const Json& value);

} // namespace brisklane::server

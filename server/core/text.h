#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brisklane::server {

/// The text without blanks, tabs or line breaks at either end.
std::string trimmed(std::string_view text);
/// ASCII letters lowered; other bytes (including UTF-8 sequences) unchanged.
std::string asciiLower(std::string_view text);
/// How many characters (UTF-8 code points) the text holds.
std::size_t characterCount(std::string_view text);
/// At most maxBytes of the text, never cutting a UTF-8 sequence in two.
std::string clipped(std::string_view text, std::size_t maxBytes);
/// Whether the text is well-formed UTF-8 (what a database's text column takes).
bool isValidUtf8(std::string_view text);
/// The text with every byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD.
std::string withValidUtf8(std::string_view text);

} // namespace brisklane::server

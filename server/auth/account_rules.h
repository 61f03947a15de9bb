#pragma once

#include <string>
#include <string_view>

namespace brisklane::server::auth {

/// The longest e-mail address there is, in bytes.
inline constexpr std::size_t kMaxEmailBytes = 254;
/// The shortest password an account may have, in characters.
inline constexpr std::size_t kMinPasswordCharacters = 6;

/// An e-mail address as accounts store and look it up: trimmed, ASCII letters lowered.
std::string normalisedEmail(std::string_view email);
/// Whether a normalised address has the shape name@domain, without blanks.
bool looksLikeEmail(const std::string& email);
/// Whether the password, as typed, has at least kMinPasswordCharacters characters.
bool isLongEnoughPassword(std::string_view password);

} // namespace brisklane::server::auth

#pragma once

#include <string>
#include <string_view>

namespace brisklane::server::auth {

/// argon2id with libsodium's interactive limits (~150 ms): only sign-in and setup pay for it.
std::string hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);
/// Spends the time of one verification against a throw-away hash, so a sign-in for an unknown
/// e-mail takes as long as one for a known e-mail.
void spendVerifyTime(std::string_view password);

} // namespace brisklane::server::auth

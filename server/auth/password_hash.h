#pragma once

#include <string>
#include <string_view>

namespace brisklane::server::auth {

/// argon2id with libsodium's interactive limits (~150 ms, 64 MiB): only sign-in, setup and new
/// accounts pay for it, and only a few hashes or verifications run at once; the rest wait.
std::string hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);
/// Spends the time of one verification against a throw-away hash, so a sign-in for an unknown
/// e-mail takes as long as one for a known e-mail.
void spendVerifyTime(std::string_view password);

} // namespace brisklane::server::auth

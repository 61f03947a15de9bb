#pragma once

#include <cstdint>
#include <string>

namespace brisklane::server {

/// A random UUID v4 text, used as every record's id.
std::string newId();
/// A uniformly drawn number from 0 to bound - 1, from the system's secure source.
std::uint32_t randomBelow(std::uint32_t bound);
/// A new key to hand to a person or a program: 32 bytes from the system's secure source, as 43
/// URL-safe base64 characters (letters, digits, '-' and '_').
std::string randomKey();
/// Makes libsodium ready; safe to call from any thread, any number of times.
void ensureSodium();

} // namespace brisklane::server

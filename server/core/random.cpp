/*
 * Draws ids, numbers and keys from libsodium's random source. Each function calls ensureSodium
 * first, so callers need no start-up step of their own.
 */
#include "core/random.h"

#include <array>
#include <cstdio>
#include <sodium.h>
#include <stdexcept>

namespace brisklane::server {

void ensureSodium() {
    // Runs once even when threads arrive together, and the result is kept: after a failure every
    // later call throws. sodium_init gives 1 when the library was already started, so only a
    // negative result is an error.
    static const int ready = sodium_init();
    if (ready < 0)
        throw std::runtime_error("The cryptography library could not start.");
}

std::string newId() {
    ensureSodium();
    std::array<unsigned char, 16> b{};
    randombytes_buf(b.data(), b.size());
    // Sets the UUID's version to 4 and, below, its variant bits: a7 becomes 47, and ff becomes bf.
    b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
    // 32 hex digits, 4 hyphens and the closing NUL.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
                  b[14], b[15]);
    return text;
}

std::uint32_t randomBelow(std::uint32_t bound) {
    ensureSodium();
    // Avoids the bias of a plain remainder; a bound of 0 or 1 gives 0.
    return randombytes_uniform(bound);
}

std::string randomKey() {
    ensureSodium();
    constexpr int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // The encoded length counts the closing NUL that sodium writes.
    std::string key(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
    sodium_bin2base64(key.data(), key.size(), bytes.data(), bytes.size(), variant);
    // Drops that NUL, leaving 43 characters.
    key.pop_back();
    sodium_memzero(bytes.data(), bytes.size());
    return key;
}

} // namespace brisklane::server

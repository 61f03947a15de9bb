#include "auth/password_hash.h"

#include "core/random.h"

#include <sodium.h>
#include <stdexcept>

namespace brisklane::server::auth {

std::string hashPassword(std::string_view password) {
    ensureSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("Out of memory while hashing a password.");
    return hash;
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    ensureSodium();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void spendVerifyTime(std::string_view password) {
    // Made on first use rather than at start-up, which must stay fast.
    static const std::string throwAway = hashPassword(newId());
    verifyPassword(throwAway, password);
}

} // namespace brisklane::server::auth

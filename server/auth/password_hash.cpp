#include "auth/password_hash.h"

#include "core/random.h"

#include <semaphore>
#include <sodium.h>
#include <stdexcept>

namespace brisklane::server::auth {

namespace {

// A fuzzing build hashes with the least work, so that a request that sets a password is as
// cheap to try as any other; every real build uses the interactive limits.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr unsigned long long kHashOps = crypto_pwhash_OPSLIMIT_MIN;
constexpr std::size_t kHashMemory = crypto_pwhash_MEMLIMIT_MIN;
#else
constexpr unsigned long long kHashOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t kHashMemory = crypto_pwhash_MEMLIMIT_INTERACTIVE;
#endif

// Each hash or verification holds 64 MiB while it runs (the interactive memory limit), so many
// sign-ins at once would take gigabytes. At most 3 run together (192 MiB); the others wait their
// turn, which keeps the service well under 600 MB whatever arrives.
constexpr std::ptrdiff_t kConcurrentPasswordChecks = 3;

// Holds one of the places for password work while in scope.
class PasswordWorkSlot {
public:
    PasswordWorkSlot() { slots().acquire(); }
    ~PasswordWorkSlot() { slots().release(); }
    PasswordWorkSlot(const PasswordWorkSlot&) = delete;
    PasswordWorkSlot& operator=(const PasswordWorkSlot&) = delete;

private:
    static std::counting_semaphore<kConcurrentPasswordChecks>& slots() {
        static std::counting_semaphore<kConcurrentPasswordChecks> places(kConcurrentPasswordChecks);
        return places;
    }
};

} // namespace

std::string hashPassword(std::string_view password) {
    ensureSodium();
    char hash[crypto_pwhash_STRBYTES];
    const PasswordWorkSlot slot;
    if (crypto_pwhash_str(hash, password.data(), password.size(), kHashOps, kHashMemory) != 0)
        throw std::runtime_error("Out of memory while hashing a password.");
    return hash;
}

bool verifyPassword(const std::string& hash, std::string_view password) {
    ensureSodium();
    const PasswordWorkSlot slot;
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

void spendVerifyTime(std::string_view password) {
    // Made on first use rather than at start-up, which must stay fast.
    static const std::string throwAway = hashPassword(newId());
    verifyPassword(throwAway, password);
}

} // namespace brisklane::server::auth

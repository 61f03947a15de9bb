/*
 * Draws each of the six characters separately from 31 allowed ones, so characters may repeat;
 * nothing here checks whether a code is already taken.
 */
#include "auth/staff_code.h"

#include "core/random.h"

#include <string_view>

namespace brisklane::server::auth {

std::string newStaffCode() {
    constexpr std::string_view alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    std::string code(6, ' ');
    for (auto& c : code)
        c = alphabet[randomBelow(static_cast<std::uint32_t>(alphabet.size()))];
    return code;
}

} // namespace brisklane::server::auth

/*
 * Checks the form of a business id, as a plain yes or no or by throwing BadInput.
 */
#include "sync/business_id.h"

#include "core/refusal.h"

#include <algorithm>

namespace brisklane::server::sync {

namespace {

constexpr std::size_t kLongestBusinessId = 64;

} // namespace

bool isBusinessId(std::string_view text) {
    return !text.empty() && text.size() <= kLongestBusinessId &&
           std::ranges::all_of(text, [](char c) {
               // Plain ASCII ranges do not depend on the locale; '/', '.' and spaces fall outside
               // them, so "a/b" is refused.
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '-';
           });
}

void requireBusinessId(const std::string& id) {
    if (!isBusinessId(id))
        throw badInput("The business id (X-Business-Id) is missing or not valid.");
}

} // namespace brisklane::server::sync

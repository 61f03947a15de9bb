/*
 * Normalises e-mail addresses and checks the form of e-mails and passwords, leaving the text work
 * to the core helpers.
 */
#include "auth/account_rules.h"

#include "core/text.h"

namespace brisklane::server::auth {

std::string normalisedEmail(std::string_view email) {
    return asciiLower(trimmed(email));
}

bool looksLikeEmail(const std::string& email) {
    const auto at = email.find('@');
    // Both sides of the first '@' must be non-empty: "a@b" passes, "@b" and "a@" do not.
    return at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find_first_of(" \t\r\n") == std::string::npos;
}

bool isLongEnoughPassword(std::string_view password) {
    return characterCount(password) >= kMinPasswordCharacters;
}

} // namespace brisklane::server::auth

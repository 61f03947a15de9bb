/*
 * Checks the first-run setup form from top to bottom, stopping at the first problem, and settles
 * the business profile.
 */
#include "models/setup_form.h"

#include "models/password_rule.h"

namespace brisklane {

std::optional<QString> SetupForm::validationError() const {
    if (businessName.trimmed().isEmpty())
        return QStringLiteral("Enter your business name.");
    if (ownerName.trimmed().isEmpty() || email.trimmed().isEmpty())
        return QStringLiteral("Enter your name and email — this becomes your super admin login.");
    // The length counts the password as typed, spaces included. The message spells out the 6, so
    // change it together with minPasswordLength.
    if (password.size() < minPasswordLength)
        return QStringLiteral("Password must be at least 6 characters.");
    if (confirmation != password)
        return QStringLiteral("Passwords don't match.");
    return std::nullopt;
}

QString SetupForm::profile() const {
    return businessProfile.isEmpty() ? QStringLiteral("RETAIL") : businessProfile;
}

} // namespace brisklane

/*
 * Supplies the roles offered for a new staff account, checks the typed details and builds the
 * request that creates the account.
 */
#include "models/staff_form.h"

#include "api/json.h"
#include "models/password_rule.h"
#include "models/staff_roles.h"

namespace brisklane {

const QStringList& offeredStaffRoles() {
    // Built once on the first call and then shared, so the returned reference stays valid for
    // callers.
    static const QStringList roles{roles::admin, roles::supervisor, roles::dataEntry,
                                   roles::frontDesk};
    return roles;
}

std::optional<QString> StaffForm::validationError() const {
    // One message covers all three inputs, and it names the 6 itself, so it must follow any change
    // of minPasswordLength.
    if (name.trimmed().isEmpty() || email.trimmed().isEmpty() ||
        password.size() < minPasswordLength)
        return QStringLiteral("Name, email, and a password of at least 6 characters are required.");
    return std::nullopt;
}

Json StaffForm::createBody() const {
    Json body = Json::object();
    body["name"] = name.trimmed().toStdString();
    body["email"] = email.trimmed().toStdString();
    body["password"] = password.toStdString();
    body["role"] = role.toStdString();
    return body;
}

} // namespace brisklane

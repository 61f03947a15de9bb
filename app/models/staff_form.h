#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace brisklane {

/// The roles a new account may be given, in the order the form offers them. A super admin is
/// never made here.
const QStringList& offeredStaffRoles();

/// The create-account form as typed; its texts are converted only when it is sent.
struct StaffForm {
    QString name;
    QString email;
    QString password;
    QString role = QStringLiteral("FRONT_DESK");

    /// "Name, email, and a password of at least 6 characters are required." when the trimmed
    /// name or e-mail is empty or the password as typed is shorter than 6; none otherwise.
    std::optional<QString> validationError() const;

    /// The createStaff body: the trimmed name and e-mail, the password exactly as typed, the role.
    Json createBody() const;
};

} // namespace brisklane

#pragma once

#include <QString>

namespace brisklane {

/// The staff sign-in as typed: the e-mail is trimmed only when it is sent, the password never.
struct LoginForm {
    QString email;
    QString password;
};

} // namespace brisklane

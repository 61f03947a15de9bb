#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// The signed-in user, from "user" of the login and me answers.
struct AppUser {
    QString id;
    QString staffCode;
    QString name;
    QString role;

    static AppUser fromJson(const Json& json);
};

} // namespace brisklane

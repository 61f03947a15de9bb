#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// The signed-in user, from "user" of the login and me answers.
struct AppUser {
    QString id;
    QString staffCode;
    QString name;
    QString role;

    /// The owner's account, the one role that no other staff member can hold.
    bool isSuperAdmin() const;

    static AppUser fromJson(const Json& json);

    /// The user as the till keeps it between runs (no e-mail, no token).
    Json toStored() const;
    /// A kept user; none when the text is not one.
    static std::optional<AppUser> fromStored(const Json& json);
};

} // namespace brisklane

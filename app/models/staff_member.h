/*
 * Declares the staff account record that fromJson fills; the role stays the service's text, not an
 * enum.
 */
#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// A staff account.
struct StaffMember {
    QString id;
    QString staffCode;
    QString name;
    QString email;
    QString role;
    bool active = true;

    static StaffMember fromJson(const Json& json);
};

} // namespace brisklane

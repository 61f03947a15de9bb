/*
 * Plain record filled from JSON by fromJson(); id and name are plain strings, while the contact
 * details may be absent.
 */
#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// A supplier of products.
struct Vendor {
    QString id;
    QString name;
    std::optional<QString> contactName;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> address;

    static Vendor fromJson(const Json& json);
};

} // namespace brisklane

#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// The "New vendor" form as typed; its texts are converted only when it is saved.
struct VendorForm {
    QString name;
    QString contactName;
    QString phone;
    QString email;
    QString address;

    /// Why the form cannot be sent ("Vendor name is required." for a name of blanks), or none.
    std::optional<QString> validationError() const;

    /// The createVendor body: the trimmed name, then the contact name, phone, e-mail and address
    /// exactly as typed, each null when empty.
    Json createBody() const;
};

} // namespace brisklane

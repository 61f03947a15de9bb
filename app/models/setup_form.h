#pragma once

#include <QString>
#include <optional>

namespace brisklane {

/// The first-run setup as typed: the business and its super admin's login.
struct SetupForm {
    QString businessName;
    /// The chosen profile's value; empty while no choice is shown.
    QString businessProfile;
    QString ownerName;
    QString email;
    QString password;
    QString confirmation;

    /// The first failed check's message, in the order the form reads; none when all pass.
    std::optional<QString> validationError() const;
    /// The chosen profile; "RETAIL" when the choice is cleared.
    QString profile() const;
};

} // namespace brisklane

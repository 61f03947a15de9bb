#pragma once

#include "api/json_fwd.h"
#include "models/business_settings.h"

#include <QString>
#include <optional>

namespace brisklane {

/// The business settings as the settings screen edits them: the inputs' texts as typed and the
/// choices by their stored values. Nothing is converted until the save body is built.
struct SettingsForm {
    QString softwareName;
    std::optional<QString> logoUrl;
    std::optional<QString> faviconUrl;
    QString themeMode;
    QString accentPalette;
    QString businessProfile;
    QString taxRate;
    QString currencySymbol;
    QString offlineMode;
    bool cloudSyncEnabled = true;
    int syncIntervalMinutes = 0;
    std::optional<QString> lastSyncedAt;
    QString companyPhone;
    QString companyEmail;
    QString companyWebsite;
    QString returnPolicy;
    bool requireShift = false;
    QString maxCashierDiscountPercent;

    /// The start values: the settings' own, the tax rate as its shortest decimal text.
    static SettingsForm of(const BusinessSettings& settings);

    /// "Software name is required." when a super admin's name trims to nothing, then a largest
    /// cashier discount that is not a number from 0 to 100; none otherwise (the name is not sent
    /// by anyone else).
    std::optional<QString> validationError(bool superAdmin) const;

    /// The updateSettings body. The identity settings (name, logo, favicon, theme, accent) come
    /// first and only for a super admin; then the business, sync and receipt settings, then the
    /// selling rules. Texts are trimmed, a tax rate that is not a number is 0, and an empty
    /// contact line is null.
    Json saveBody(bool superAdmin) const;
};

} // namespace brisklane

#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// The business's settings, from "settings" of getSettings.
struct BusinessSettings {
    QString softwareName;
    std::optional<QString> logoUrl;
    std::optional<QString> faviconUrl;
    QString themeMode;
    QString accentPalette;
    QString businessProfile;
    double taxRate = 0;
    QString currencySymbol;
    QString offlineMode;
    bool cloudSyncEnabled = true;
    int syncIntervalMinutes = 120;
    std::optional<QString> lastSyncedAt;
    std::optional<QString> companyPhone;
    std::optional<QString> companyEmail;
    std::optional<QString> companyWebsite;
    std::optional<QString> returnPolicy;

    static BusinessSettings fromJson(const Json& json);
};

} // namespace brisklane

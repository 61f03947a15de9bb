#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// The symbol money is shown with while no settings are loaded, and when they name none.
inline const QString defaultCurrencySymbol = QStringLiteral("₦");

/// The business's settings, from "settings" of getSettings. A default-made record holds the
/// values a setting takes when the service leaves it out.
struct BusinessSettings {
    QString softwareName = QStringLiteral("Brisklane");
    std::optional<QString> logoUrl;
    std::optional<QString> faviconUrl;
    QString themeMode = QStringLiteral("light");
    QString accentPalette = QStringLiteral("emerald");
    QString businessProfile = QStringLiteral("RETAIL");
    double taxRate = 0;
    QString currencySymbol = defaultCurrencySymbol;
    QString offlineMode = QStringLiteral("OFFLINE_FIRST_SYNC");
    bool cloudSyncEnabled = true;
    int syncIntervalMinutes = 120;
    std::optional<QString> lastSyncedAt;
    std::optional<QString> companyPhone;
    std::optional<QString> companyEmail;
    std::optional<QString> companyWebsite;
    std::optional<QString> returnPolicy;
    /// Whether a sale needs a shift open on its till.
    bool requireShift = false;
    /// The largest discount, in per cent of the subtotal, that a role below admin may give.
    double maxCashierDiscountPercent = 100;

    static BusinessSettings fromJson(const Json& json);
};

/// The symbol money is shown with: the settings' own, or the default while there are none.
QString currencySymbolOf(const std::optional<BusinessSettings>& settings);

} // namespace brisklane

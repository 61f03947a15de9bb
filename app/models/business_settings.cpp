#include "models/business_settings.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

BusinessSettings BusinessSettings::fromJson(const Json& json) {
    requireObject(json);
    const BusinessSettings defaults;
    BusinessSettings settings{
        .softwareName = textOr(json, "softwareName", defaults.softwareName),
        .logoUrl = pictureOrNone(json, "logoUrl"),
        .faviconUrl = pictureOrNone(json, "faviconUrl"),
        .themeMode = textOr(json, "themeMode", defaults.themeMode),
        .accentPalette = textOr(json, "accentPalette", defaults.accentPalette),
        .businessProfile = textOr(json, "businessProfile", defaults.businessProfile),
        .taxRate = realOr(json, "taxRate", defaults.taxRate),
        .currencySymbol = textOr(json, "currencySymbol", defaults.currencySymbol),
        .offlineMode = textOr(json, "offlineMode", defaults.offlineMode),
        .cloudSyncEnabled = booleanOr(json, "cloudSyncEnabled", defaults.cloudSyncEnabled),
        .syncIntervalMinutes = wholeOr(json, "syncIntervalMinutes", defaults.syncIntervalMinutes),
        .lastSyncedAt = textOrNone(json, "lastSyncedAt"),
        .companyPhone = textOrNone(json, "companyPhone"),
        .companyEmail = textOrNone(json, "companyEmail"),
        .companyWebsite = textOrNone(json, "companyWebsite"),
        .returnPolicy = textOrNone(json, "returnPolicy"),
        .requireShift = booleanOr(json, "requireShift", defaults.requireShift),
        .maxCashierDiscountPercent =
            realOr(json, "maxCashierDiscountPercent", defaults.maxCashierDiscountPercent),
    };
    // Read, not kept.
    text(json, "id");
    textOrNone(json, "cloudApiUrl");
    return settings;
}

// The default symbol is used only while there are no settings at all; loaded settings already got
// theirs in fromJson().
QString currencySymbolOf(const std::optional<BusinessSettings>& settings) {
    return settings ? settings->currencySymbol : defaultCurrencySymbol;
}

} // namespace brisklane

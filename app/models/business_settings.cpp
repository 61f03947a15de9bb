#include "models/business_settings.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

BusinessSettings BusinessSettings::fromJson(const Json& json) {
    requireObject(json);
    BusinessSettings settings{
        .softwareName = textOr(json, "softwareName", QStringLiteral("Brisklane")),
        .logoUrl = textOrNone(json, "logoUrl"),
        .faviconUrl = textOrNone(json, "faviconUrl"),
        .themeMode = textOr(json, "themeMode", QStringLiteral("light")),
        .accentPalette = textOr(json, "accentPalette", QStringLiteral("emerald")),
        .businessProfile = textOr(json, "businessProfile", QStringLiteral("RETAIL")),
        .taxRate = realOr(json, "taxRate", 0),
        .currencySymbol = textOr(json, "currencySymbol", QStringLiteral("₦")),
        .offlineMode = textOr(json, "offlineMode", QStringLiteral("OFFLINE_FIRST_SYNC")),
        .cloudSyncEnabled = booleanOr(json, "cloudSyncEnabled", true),
        .syncIntervalMinutes = wholeOr(json, "syncIntervalMinutes", 120),
        .lastSyncedAt = textOrNone(json, "lastSyncedAt"),
        .companyPhone = textOrNone(json, "companyPhone"),
        .companyEmail = textOrNone(json, "companyEmail"),
        .companyWebsite = textOrNone(json, "companyWebsite"),
        .returnPolicy = textOrNone(json, "returnPolicy"),
    };
    // Read, not kept.
    text(json, "id");
    textOrNone(json, "cloudApiUrl");
    return settings;
}

} // namespace brisklane

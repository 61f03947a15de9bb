/*
 * Turns the stored business settings into editable form texts and the edited form into the body of
 * a save request. The two percentages are held as text while they are edited and parsed again for
 * the check and the body. Run the check before building the body, since the body puts a default in
 * place of an unreadable number instead of reporting it. Both steps must get the same superAdmin
 * flag, or the name could be sent without having been checked.
 */
#include "models/settings_form.h"

#include "api/json.h"
#include "models/body_values.h"
#include "models/decimal_text.h"
#include "models/shortest_decimal.h"

namespace brisklane {

// Absent contact lines become empty text here and go back to null in saveBody, so a line that was
// never filled in stays null after a save.
SettingsForm SettingsForm::of(const BusinessSettings& settings) {
    return {
        .softwareName = settings.softwareName,
        .logoUrl = settings.logoUrl,
        .faviconUrl = settings.faviconUrl,
        .themeMode = settings.themeMode,
        .accentPalette = settings.accentPalette,
        .businessProfile = settings.businessProfile,
        .taxRate = shortestDecimalText(settings.taxRate),
        .currencySymbol = settings.currencySymbol,
        .offlineMode = settings.offlineMode,
        .cloudSyncEnabled = settings.cloudSyncEnabled,
        .syncIntervalMinutes = settings.syncIntervalMinutes,
        .lastSyncedAt = settings.lastSyncedAt,
        .companyPhone = settings.companyPhone.value_or(QString()),
        .companyEmail = settings.companyEmail.value_or(QString()),
        .companyWebsite = settings.companyWebsite.value_or(QString()),
        .returnPolicy = settings.returnPolicy.value_or(QString()),
        .requireShift = settings.requireShift,
        .maxCashierDiscountPercent = shortestDecimalText(settings.maxCashierDiscountPercent),
    };
}

std::optional<QString> SettingsForm::validationError(bool superAdmin) const {
    if (superAdmin && softwareName.trimmed().isEmpty())
        return QStringLiteral("Software name is required.");
    // Both ends are allowed: 0 and 100 pass, 100.5 and -1 do not. The empty case is tested first
    // because the comparisons read the value.
    const std::optional<double> limit = parseDecimal(maxCashierDiscountPercent);
    if (!limit || *limit < 0 || *limit > 100)
        return QStringLiteral("The largest discount a cashier may give must be a number from 0 "
                              "to 100.");
    return std::nullopt;
}

Json SettingsForm::saveBody(bool superAdmin) const {
    Json body = Json::object();
    if (superAdmin) {
        body["softwareName"] = softwareName.trimmed().toStdString();
        body["logoUrl"] = textOrNull(logoUrl);
        body["faviconUrl"] = textOrNull(faviconUrl);
        body["themeMode"] = themeMode.toStdString();
        body["accentPalette"] = accentPalette.toStdString();
    }
    body["businessProfile"] = businessProfile.toStdString();
    body["taxRate"] = parseDecimal(taxRate).value_or(0);
    body["currencySymbol"] = currencySymbol.trimmed().toStdString();
    body["offlineMode"] = offlineMode.toStdString();
    body["cloudSyncEnabled"] = cloudSyncEnabled;
    // lastSyncedAt is carried in the form but is not part of the body.
    body["syncIntervalMinutes"] = syncIntervalMinutes;
    body["companyPhone"] = trimmedOrNull(companyPhone);
    body["companyEmail"] = trimmedOrNull(companyEmail);
    body["companyWebsite"] = trimmedOrNull(companyWebsite);
    body["returnPolicy"] = trimmedOrNull(returnPolicy);
    body["requireShift"] = requireShift;
    // The fallback of 100 is the top of the accepted range; it is reached only when the body is
    // built without a passed check.
    body["maxCashierDiscountPercent"] = parseDecimal(maxCashierDiscountPercent).value_or(100);
    return body;
}

} // namespace brisklane

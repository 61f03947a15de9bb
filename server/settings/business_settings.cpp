/*
 * Reads, checks and rewrites the one settings row each business has. A change loads the whole row
 * into a record, applies the named values to it one at a time, writes the record back and logs the
 * keys, all in one write transaction. Reading takes the same load and the same conversion to JSON,
 * so both answers have the same shape. The lists of allowed texts below serve the checks on
 * incoming values. A refused value throws before anything is written, which leaves the row as it
 * was.
 */
#include "settings/business_settings.h"

#include "activity/activity_log.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "db/values.h"

#include <algorithm>
#include <array>
#include <climits>
#include <soci/soci.h>

namespace brisklane::server::settings {

namespace {

// Compared exactly, capitals included: "RETAIL" passes and "retail" does not.
constexpr std::array<std::string_view, 4> kProfiles{"RETAIL", "PHARMACY", "RESTAURANT", "HOTEL"};
constexpr std::array<std::string_view, 2> kThemeModes{"light", "dark"};
constexpr std::array<std::string_view, 2> kPalettes{"emerald", "slate-indigo"};
constexpr std::array<std::string_view, 2> kOfflineModes{"OFFLINE_FIRST_SYNC", "FULLY_OFFLINE"};
// These must match the key names that apply() accepts; a key missing here is not reported by
// namesIdentitySetting().
constexpr std::array<std::string_view, 5> kIdentityKeys{"softwareName", "logoUrl", "faviconUrl",
                                                        "themeMode", "accentPalette"};

// One settings row in memory. A new column has to be added here and in load(), save(), toJson()
// and, if it can be changed, apply().
struct Settings {
    std::string id;
    std::string softwareName;
    // Nullable columns carry a value with an indicator, so NULL stays distinct from an empty text.
    db::NullableText logoUrl;
    db::NullableText faviconUrl;
    std::string themeMode;
    std::string accentPalette;
    std::string businessProfile;
    double taxRate = 0;
    std::string currencySymbol;
    std::string offlineMode;
    // On/off columns are held as whole numbers, 0 for off; toJson() turns them into true or false.
    int cloudSyncEnabled = 1;
    int syncIntervalMinutes = 120;
    db::NullableText lastSyncedAt;
    db::NullableText cloudApiUrl;
    db::NullableText companyPhone;
    db::NullableText companyEmail;
    db::NullableText companyWebsite;
    db::NullableText returnPolicy;
    int requireShift = 0;
    double maxCashierDiscountPercent = 100;
};

// The selected columns and the into() targets are matched by position, so both lists must keep the
// same order.
Settings load(soci::session& sql, const std::string& tenantId) {
    Settings s;
    sql << "SELECT id, software_name, logo_url, favicon_url, theme_mode, accent_palette, "
           "business_profile, tax_rate, currency_symbol, offline_mode, cloud_sync_enabled, "
           "sync_interval_minutes, last_synced_at, cloud_api_url, company_phone, company_email, "
           "company_website, return_policy, require_shift, max_cashier_discount_percent "
           "FROM settings WHERE tenant_id = :tenant",
        soci::use(tenantId), soci::into(s.id), soci::into(s.softwareName), db::into(s.logoUrl),
        db::into(s.faviconUrl), soci::into(s.themeMode), soci::into(s.accentPalette),
        soci::into(s.businessProfile), soci::into(s.taxRate), soci::into(s.currencySymbol),
        soci::into(s.offlineMode), soci::into(s.cloudSyncEnabled),
        soci::into(s.syncIntervalMinutes), db::into(s.lastSyncedAt), db::into(s.cloudApiUrl),
        db::into(s.companyPhone), db::into(s.companyEmail), db::into(s.companyWebsite),
        db::into(s.returnPolicy), soci::into(s.requireShift),
        soci::into(s.maxCashierDiscountPercent);
    // Without a row the targets hold no settings, so a missing business is refused here rather
    // than answered with the defaults of the struct.
    if (!sql.got_data())
        throw Refusal(RefusalKind::NotFound, "This business has no settings yet.");
    return s;
}

// Writes every changeable column, named in the request or not, so the record must come from load()
// in the same transaction. The id and last_synced_at are left out, and a save cannot alter them.
// The values bind by position, in the order of the placeholders.
void save(soci::session& sql, const std::string& tenantId, Settings& s) {
    const std::string now = isoNow();
    sql << "UPDATE settings SET software_name = :name, logo_url = :logo, favicon_url = :favicon, "
           "theme_mode = :theme, accent_palette = :palette, business_profile = :profile, "
           "tax_rate = :tax, currency_symbol = :currency, offline_mode = :offline, "
           "cloud_sync_enabled = :sync, sync_interval_minutes = :interval, "
           "cloud_api_url = :cloud, company_phone = :phone, company_email = :email, "
           "company_website = :website, return_policy = :policy, require_shift = :shift, "
           "max_cashier_discount_percent = :discount, updated_at = :now WHERE tenant_id = :tenant",
        soci::use(s.softwareName), soci::use(s.logoUrl.value, s.logoUrl.indicator),
        soci::use(s.faviconUrl.value, s.faviconUrl.indicator), soci::use(s.themeMode),
        soci::use(s.accentPalette), soci::use(s.businessProfile), soci::use(s.taxRate),
        soci::use(s.currencySymbol), soci::use(s.offlineMode), soci::use(s.cloudSyncEnabled),
        soci::use(s.syncIntervalMinutes), soci::use(s.cloudApiUrl.value, s.cloudApiUrl.indicator),
        soci::use(s.companyPhone.value, s.companyPhone.indicator),
        soci::use(s.companyEmail.value, s.companyEmail.indicator),
        soci::use(s.companyWebsite.value, s.companyWebsite.indicator),
        soci::use(s.returnPolicy.value, s.returnPolicy.indicator), soci::use(s.requireShift),
        soci::use(s.maxCashierDiscountPercent), soci::use(now), soci::use(tenantId);
}

Json toJson(const Settings& s) {
    // The keys here are the names apply() takes back, with id and lastSyncedAt given for reading
    // alone.
    return Json{{"id", s.id},
                {"softwareName", s.softwareName},
                {"logoUrl", s.logoUrl.json()},
                {"faviconUrl", s.faviconUrl.json()},
                {"themeMode", s.themeMode},
                {"accentPalette", s.accentPalette},
                {"businessProfile", s.businessProfile},
                {"taxRate", s.taxRate},
                {"currencySymbol", s.currencySymbol},
                {"offlineMode", s.offlineMode},
                {"cloudSyncEnabled", s.cloudSyncEnabled != 0},
                {"syncIntervalMinutes", s.syncIntervalMinutes},
                {"lastSyncedAt", s.lastSyncedAt.json()},
                {"cloudApiUrl", s.cloudApiUrl.json()},
                {"companyPhone", s.companyPhone.json()},
                {"companyEmail", s.companyEmail.json()},
                {"companyWebsite", s.companyWebsite.json()},
                {"returnPolicy", s.returnPolicy.json()},
                {"requireShift", s.requireShift != 0},
                {"maxCashierDiscountPercent", s.maxCashierDiscountPercent}};
}

// A JSON null clears the setting to NULL; other values go through textValue() under the key's
// name.
db::NullableText textOrNull(const Json& value, const std::string& key) {
    if (value.is_null())
        return {};
    return db::NullableText(textValue(value, key));
}

// Checks one named value and writes it into the record.
void apply(Settings& s, const std::string& key, const Json& value) {
    // The record may be left partly changed when a later key is refused, so the caller must save
    // it only after every key has passed.
    if (key == "softwareName") {
        // Trimmed before the check, so a name made of spaces is refused as empty.
        s.softwareName = trimmed(textValue(value, key));
        if (s.softwareName.empty())
            throw badInput("Software name is required.");
    } else if (key == "logoUrl") {
        s.logoUrl = textOrNull(value, key);
    } else if (key == "faviconUrl") {
        s.faviconUrl = textOrNull(value, key);
    } else if (key == "themeMode") {
        s.themeMode = oneOfTexts(value, key, kThemeModes);
    } else if (key == "accentPalette") {
        s.accentPalette = oneOfTexts(value, key, kPalettes);
    } else if (key == "businessProfile") {
        s.businessProfile = oneOfTexts(value, key, kProfiles);
    } else if (key == "taxRate") {
        s.taxRate = checkedTaxRate(value);
    } else if (key == "currencySymbol") {
        s.currencySymbol = textValue(value, key);
    } else if (key == "offlineMode") {
        s.offlineMode = oneOfTexts(value, key, kOfflineModes);
    } else if (key == "cloudSyncEnabled") {
        // Takes a JSON true or false alone; 1, 0 and "true" are refused.
        if (!value.is_boolean())
            throw badInput("\"cloudSyncEnabled\" must be true or false.");
        s.cloudSyncEnabled = value.get<bool>() ? 1 : 0;
    } else if (key == "syncIntervalMinutes") {
        // Compared as long long before narrowing to int: 3000000000 is refused here instead of
        // overflowing the field. A fraction such as 1.5 fails the whole-number test.
        if (!value.is_number_integer() || value.get<long long>() < 1 ||
            value.get<long long>() > INT_MAX)
            throw badInput("\"syncIntervalMinutes\" must be a positive whole number of minutes.");
        s.syncIntervalMinutes = value.get<int>();
    } else if (key == "cloudApiUrl") {
        s.cloudApiUrl = textOrNull(value, key);
    } else if (key == "companyPhone") {
        s.companyPhone = textOrNull(value, key);
    } else if (key == "companyEmail") {
        s.companyEmail = textOrNull(value, key);
    } else if (key == "companyWebsite") {
        s.companyWebsite = textOrNull(value, key);
    } else if (key == "returnPolicy") {
        s.returnPolicy = textOrNull(value, key);
    } else if (key == "requireShift") {
        if (!value.is_boolean())
            throw badInput("\"requireShift\" must be true or false.");
        s.requireShift = value.get<bool>() ? 1 : 0;
    } else if (key == "maxCashierDiscountPercent") {
        // Both ends are allowed: 0 and 100 pass, 100.5 does not.
        if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 100)
            throw badInput("\"maxCashierDiscountPercent\" must be a number from 0 to 100.");
        s.maxCashierDiscountPercent = value.get<double>();
    } else if (key == "id" || key == "lastSyncedAt") {
        // These two appear in the record that readers get, so sending a whole record back is
        // refused with a sentence of its own.
        throw badInput("\"" + key + "\" cannot be changed.");
    } else {
        // An unknown key refuses the whole update instead of being skipped, so a misspelt name
        // does not pass for a saved change.
        throw badInput("\"" + key + "\" is not a setting.");
    }
}

} // namespace

bool isBusinessProfile(std::string_view profile) {
    return std::ranges::find(kProfiles, profile) != kProfiles.end();
}

// The rate is a percentage, not a fraction: 15 means 15%, and 0.15 would pass as 0.15%. Updates
// use this check too, through apply().
double checkedTaxRate(const Json& value) {
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 100)
        throw badInput("\"taxRate\" must be a number from 0 to 100.");
    return value.get<double>();
}

// Names four columns and leaves the others to the table's own defaults. The profile is stored as
// given, so the caller checks it first with isBusinessProfile().
void createDefaultSettings(soci::session& sql, const std::string& tenantId,
                           const std::string& businessProfile) {
    const std::string id = newId();
    const std::string now = isoNow();
    sql << "INSERT INTO settings (tenant_id, id, business_profile, updated_at) "
           "VALUES (:tenant, :id, :profile, :now)",
        soci::use(tenantId), soci::use(id), soci::use(businessProfile), soci::use(now);
}

Json readSettings(soci::session& sql, const std::string& tenantId) {
    return toJson(load(sql, tenantId));
}

// Looks at which keys are present, not at their values: sending the current themeMode again still
// counts as naming it.
bool namesIdentitySetting(const Json& changes) {
    return std::ranges::any_of(kIdentityKeys,
                               [&](std::string_view key) { return changes.contains(key); });
}

Json updateSettings(db::Database& db, const activity::Actor& actor, const Json& changes) {
    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    // Read inside the write transaction because save() rewrites the whole row; a record read
    // earlier could put back values that another update has since replaced.
    Settings s = load(*sql, actor.tenantId);
    std::string changed;
    for (const auto& [key, value] : changes.items()) {
        // Throws on the first bad value, before save() is reached, so changes are stored all
        // together or not at all.
        apply(s, key, value);
        // Collects the names for the log without their values: taxRate and themeMode give "Changed
        // taxRate, themeMode".
        changed += (changed.empty() ? "" : ", ") + key;
    }
    save(*sql, actor.tenantId, s);
    // Logged before the commit and on the same session, so the entry and the change are stored
    // together. An empty request is logged as well.
    activity::appendActivity(*sql, actor, "SETTINGS_UPDATE",
                             changed.empty() ? "No changes" : "Changed " + changed);
    tx.commit();
    // Built from the record just saved, which spares a second read.
    return toJson(s);
}

} // namespace brisklane::server::settings

#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>
#include <string_view>

namespace brisklane::server::settings {

/// "RETAIL", "PHARMACY", "RESTAURANT" or "HOTEL".
bool isBusinessProfile(std::string_view profile);

/// The business's one settings record, with every default; call inside the setup transaction.
void createDefaultSettings(soci::session& sql, const std::string& tenantId,
                           const std::string& businessProfile);

/// A tax rate in percent, from 0 to 100; anything else is refused with BadInput naming "taxRate".
double checkedTaxRate(const Json& value);

/// The settings record with every key of BusinessSettings.
Json readSettings(soci::session& sql, const std::string& tenantId);

/// Whether the changes name a setting that only a super admin may change (software name, logo,
/// favicon, theme mode, accent palette).
bool namesIdentitySetting(const Json& changes);

/// Checks every named value, then changes exactly those keys in one transaction and logs it.
/// Gives the updated record. The service calls it through SettingsStore, which keeps what
/// requests read in step.
Json updateSettings(db::Database& db, const activity::Actor& actor, const Json& changes);

} // namespace brisklane::server::settings

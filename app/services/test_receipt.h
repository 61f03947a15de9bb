#pragma once

#include "api/json_fwd.h"
#include "models/app_user.h"
#include "models/business_settings.h"

#include <chrono>
#include <optional>

namespace brisklane {

/// The receipt record of a USB test print: one "Test print" line, every amount 0, paid in cash,
/// stamped with the time in print.log's form. Without settings it names "Brisklane" and uses the
/// default currency symbol; without a user the cashier's name is empty.
Json testReceipt(const std::optional<BusinessSettings>& settings,
                 const std::optional<AppUser>& user, std::chrono::system_clock::time_point now);

} // namespace brisklane

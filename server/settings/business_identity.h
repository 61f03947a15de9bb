#pragma once

#include "db/fwd.h"

#include <optional>
#include <string>

namespace brisklane::server::settings {

/// What the business's documents show of it.
struct BusinessIdentity {
    std::string name;
    std::string currencySymbol;
    std::optional<std::string> logoUrl; // a data URL
};

BusinessIdentity readBusinessIdentity(soci::session& sql, const std::string& tenantId);

} // namespace brisklane::server::settings

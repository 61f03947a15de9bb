#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <optional>
#include <string>

namespace brisklane::server::catalogue {

/// The business's vendors ({"id", "name", "contactName", "phone", "email", "address"}), by name
/// regardless of case.
Json listVendors(soci::session& sql, const std::string& tenantId);

/// Adds a vendor from the vendors form body: "name" trimmed and required, "contactName",
/// "phone", "email" and "address" each a text or null, kept as sent. A wrong member is refused
/// with BadInput naming it. Gives the new vendor object.
Json createVendor(db::Database& db, const activity::Actor& actor, const Json& body);

/// Refuses (BadInput, naming "vendorId") an id that is none of the business's vendors; none
/// passes.
void requireVendor(soci::session& sql, const std::string& tenantId,
                   const std::optional<std::string>& id);

/// Removes the business's vendor with this id and, in the same change, unlinks the products that
/// named it; an unknown id is refused with NotFound.
void deleteVendor(db::Database& db, const activity::Actor& actor, const std::string& id);

} // namespace brisklane::server::catalogue

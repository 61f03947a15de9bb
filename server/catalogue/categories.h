#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::catalogue {

/// The business's categories ({"id", "name"}), by name regardless of case.
Json listCategories(soci::session& sql, const std::string& tenantId);

/// Adds a category named by the trimmed name; an empty name is refused, and so is a name that
/// another category has regardless of case (Conflict). Gives the new {"id", "name"}.
Json createCategory(db::Database& db, const activity::Actor& actor, const std::string& name);

/// Removes the business's category with this id; an unknown id is refused with NotFound.
void deleteCategory(db::Database& db, const activity::Actor& actor, const std::string& id);

} // namespace brisklane::server::catalogue

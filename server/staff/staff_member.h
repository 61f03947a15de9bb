#pragma once

#include "activity/activity_log.h"
#include "auth/account.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::staff {

/// A staff object: {"id", "staffCode", "name", "email", "role", "active"}.
Json staffJson(const auth::Account& account);

/// The business's account with this id, active or not; an unknown id is refused with NotFound.
auth::Account requireStaffMember(soci::session& sql, const std::string& tenantId,
                                 const std::string& accountId);

/// Refuses (Forbidden) a change that the actor would make to their own account.
void refuseOwnAccount(const activity::Actor& actor, const auth::Account& account);

} // namespace brisklane::server::staff

#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::auth {
class AuthService;
}

namespace brisklane::server::staff {

/// The business's accounts as staff objects, by name regardless of case.
Json listStaff(soci::session& sql, const std::string& tenantId);

/// Creates an account from {"name", "email", "password", "role"}: name trimmed and required,
/// e-mail trimmed, lowered and unused (Conflict otherwise), password of at least 6 characters as
/// typed, role ADMIN, SUPERVISOR, DATA_ENTRY or FRONT_DESK (SUPER_ADMIN is Forbidden). Gives the
/// new staff object with its fresh staff code.
Json createStaff(db::Database& db, const activity::Actor& actor, const Json& body);

/// Changes "active", "name" and/or "role" of another account of the business; a super admin's
/// account and the actor's own are Forbidden. The account's next request sees the change; a
/// deactivation ends every token issued to the account before it, for good.
Json updateStaff(db::Database& db, auth::AuthService& auth, const activity::Actor& actor,
                 const std::string& accountId, const Json& body);

/// Deletes another account of the business with its HR record and ledger, under the same rules
/// as updateStaff; its activity entries, sales and attendance records keep its name.
void deleteStaff(db::Database& db, auth::AuthService& auth, const activity::Actor& actor,
                 const std::string& accountId);

} // namespace brisklane::server::staff

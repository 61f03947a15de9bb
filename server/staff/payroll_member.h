#pragma once

#include "activity/activity_log.h"
#include "auth/account.h"
#include "db/fwd.h"

#include <string>

namespace brisklane::server::staff {

/// The business's account whose HR record, salary or ledger the actor, of role `actorRole`, may
/// change: a super admin changes anyone's, their own included; an admin only those of the staff
/// below admin, never their own (Forbidden otherwise). An unknown account is NotFound.
auth::Account payrollMember(soci::session& sql, const activity::Actor& actor, auth::Role actorRole,
                            const std::string& accountId);

} // namespace brisklane::server::staff

/*
 * Decides whether an actor may change an account's payroll data, after looking the account up in
 * the actor's own business.
 */
#include "staff/payroll_member.h"

#include "core/refusal.h"
#include "staff/staff_member.h"

namespace brisklane::server::staff {

auth::Account payrollMember(soci::session& sql, const activity::Actor& actor, auth::Role actorRole,
                            const std::string& accountId) {
    auth::Account member = requireStaffMember(sql, actor.tenantId, accountId);
    // Returns before the own-account check, which is what lets a super admin change their own.
    if (actorRole == auth::Role::SuperAdmin)
        return member;
    refuseOwnAccount(actor, member);
    if (member.role == auth::Role::SuperAdmin || member.role == auth::Role::Admin)
        throw Refusal(RefusalKind::Forbidden, "You don't have permission to do that.");
    return member;
}

} // namespace brisklane::server::staff

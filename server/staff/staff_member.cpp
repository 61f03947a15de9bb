/*
 * Builds the JSON form of an account and holds two guards that refuse by throwing: one for an
 * account outside the business, one for the actor's own.
 */
#include "staff/staff_member.h"

#include "auth/account_store.h"
#include "core/refusal.h"

namespace brisklane::server::staff {

Json staffJson(const auth::Account& account) {
    return Json{{"id", account.id},
                {"staffCode", account.staffCode},
                {"name", account.name},
                {"email", account.email},
                {"role", auth::roleName(account.role)},
                {"active", account.active}};
}

auth::Account requireStaffMember(soci::session& sql, const std::string& tenantId,
                                 const std::string& accountId) {
    auto account = auth::findAccount(sql, accountId);
    // An account of another business gets the same answer as an unknown id, so the reply does not
    // reveal that it exists.
    if (!account || account->tenantId != tenantId)
        throw Refusal(RefusalKind::NotFound, "That staff account no longer exists.");
    return *std::move(account);
}

void refuseOwnAccount(const activity::Actor& actor, const auth::Account& account) {
    // An actor without an account id equals no account and passes.
    if (account.id == actor.accountId)
        throw Refusal(RefusalKind::Forbidden, "You can't change or delete your own account.");
}

} // namespace brisklane::server::staff

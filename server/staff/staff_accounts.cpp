/*
 * Lists, creates, changes and deletes the staff accounts of one business. Each writer changes the
 * account and logs the activity in one write transaction, so neither is stored without the other.
 * Updates and deletions first load their target through changeableAccount and, once committed,
 * tell the AuthService that the account changed.
 */
#include "staff/staff_accounts.h"

#include "auth/account_rules.h"
#include "auth/account_store.h"
#include "auth/auth_service.h"
#include "auth/password_hash.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "staff/staff_member.h"

#include <soci/soci.h>

namespace brisklane::server::staff {

namespace {

// Trims before the empty check, so a name of blanks is refused too, and the trimmed text is what
// gets stored.
std::string checkedName(const Json& body) {
    std::string name = trimmed(requiredText(body, "name"));
    if (name.empty())
        throw badInput("Enter the staff member's name.");
    return name;
}

// Super admins come only from the first-run setup: no staff route makes or promotes one.
auth::Role checkedRole(const Json& body) {
    const auto role = auth::roleFromName(requiredText(body, "role"));
    // An unknown role name leaves the optional empty, which does not equal SuperAdmin, so it falls
    // through to the next check. The dereference at the end is reached only with a value.
    if (role == auth::Role::SuperAdmin)
        throw Refusal(RefusalKind::Forbidden, "A super admin account can't be created here.");
    if (!role)
        throw badInput("Choose a role: ADMIN, SUPERVISOR, DATA_ENTRY or FRONT_DESK.");
    return *role;
}

// The account that the actor may change or delete: another account of the business that is not
// a super admin's.
auth::Account changeableAccount(soci::session& sql, const activity::Actor& actor,
                                const std::string& accountId) {
    auth::Account account = requireStaffMember(sql, actor.tenantId, accountId);
    refuseOwnAccount(actor, account);
    if (account.role == auth::Role::SuperAdmin)
        throw Refusal(RefusalKind::Forbidden,
                      "A super admin's account can't be changed or deleted.");
    return account;
}

std::string describedAccount(const auth::Account& account) {
    return clipped(account.name, activity::kMetadataBytes) + " (" +
           std::string(auth::roleName(account.role)) + ")";
}

} // namespace

Json listStaff(soci::session& sql, const std::string& tenantId) {
    Json staff = Json::array();
    for (const auto& account : auth::listAccounts(sql, tenantId))
        staff.push_back(staffJson(account));
    return staff;
}

Json createStaff(db::Database& db, const activity::Actor& actor, const Json& body) {
    const std::string name = checkedName(body);
    // Normalised first, so that the check and the stored address use the same form.
    const std::string email = auth::normalisedEmail(requiredText(body, "email"));
    if (!auth::looksLikeEmail(email))
        throw badInput("Enter a valid email address.");
    const std::string password = requiredText(body, "password");
    if (!auth::isLongEnoughPassword(password))
        throw badInput("Password must be at least 6 characters.");
    const auth::Role role = checkedRole(body);
    // Hashed before the transaction: the slow step must not hold the write lock.
    const std::string passwordHash = auth::hashPassword(password);

    db::WriteTransaction tx(db);
    const auth::Account account =
        auth::createAccount(*tx, {actor.tenantId, name, email, role, passwordHash});
    activity::appendActivity(*tx, actor, "STAFF_CREATE", describedAccount(account));
    tx.commit();
    return staffJson(account);
}

Json updateStaff(db::Database& db, auth::AuthService& auth, const activity::Actor& actor,
                 const std::string& accountId, const Json& body) {
    // One member outside these three refuses the whole request, so a caller who sends an email or
    // a password learns that it was not changed.
    for (const auto& member : body.items())
        if (member.key() != "active" && member.key() != "name" && member.key() != "role")
            throw badInput("Only \"active\", \"name\" and \"role\" can be changed on a staff "
                           "account.");
    if (body.empty())
        throw badInput("Send what to change: \"active\", \"name\" or \"role\".");
    // In these three an empty optional means that the member was not sent and stays as it is,
    // which is different from "active" sent as false. All are read before the transaction starts,
    // so a bad value is refused without taking the write lock.
    const auto active =
        body.contains("active") ? std::optional(booleanMember(body, "active", true)) : std::nullopt;
    const auto name = body.contains("name") ? std::optional(checkedName(body)) : std::nullopt;
    const auto role = body.contains("role") ? std::optional(checkedRole(body)) : std::nullopt;

    db::WriteTransaction tx(db);
    auth::Account account = changeableAccount(*tx, actor, accountId);
    // Collects the real changes for the log, so a value sent unchanged adds no words. Renaming Ann
    // to Anna while switching the account off gives "Ann: deactivated renamed Anna".
    std::string changes = clipped(account.name, activity::kMetadataBytes) + ":";
    // True only on the step from active to inactive, so switching off an inactive account again
    // neither raises the token generation nor moves its time. It must be worked out before
    // account.active is overwritten below.
    const bool deactivated = active && !*active && account.active;
    if (active && *active != account.active)
        changes += *active ? " reactivated" : " deactivated";
    if (name && *name != account.name)
        changes += " renamed " + clipped(*name, activity::kMetadataBytes);
    if (role && *role != account.role)
        changes += " role " + std::string(auth::roleName(*role));
    // From here on account holds the new values, which the update binds and the answer shows.
    account.active = active.value_or(account.active);
    account.name = name.value_or(account.name);
    account.role = role.value_or(account.role);

    const std::string roleText(auth::roleName(account.role));
    const int activeFlag = account.active ? 1 : 0;
    // A deactivation ends every token issued so far, even once the account is active again; its
    // time tells which sales sent later from offline tills were made while it was active.
    const int generationStep = deactivated ? 1 : 0;
    // Stored as deactivated_at only when generationStep, bound twice below, is 1; with 0, both
    // that time and the token generation keep their values.
    const std::string now = isoNow();
    *tx << "UPDATE accounts SET name = :name, role = :role, active = :active, "
           "token_generation = token_generation + :step, deactivated_at = CASE WHEN :deactivated "
           "= 1 THEN :now ELSE deactivated_at END WHERE id = :id",
        soci::use(account.name), soci::use(roleText), soci::use(activeFlag),
        soci::use(generationStep), soci::use(generationStep), soci::use(now), soci::use(account.id);
    activity::appendActivity(*tx, actor, "STAFF_UPDATE", changes);
    tx.commit();
    // Called after the commit, so an update that throws on the way does not reach it.
    auth.accountChanged(account.id);
    return staffJson(account);
}

void deleteStaff(db::Database& db, auth::AuthService& auth, const activity::Actor& actor,
                 const std::string& accountId) {
    db::WriteTransaction tx(db);
    // This copy outlives the row: the log entry below still needs the name and role after the
    // delete.
    const auth::Account account = changeableAccount(*tx, actor, accountId);
    *tx << "DELETE FROM accounts WHERE id = :id", soci::use(account.id);
    activity::appendActivity(*tx, actor, "STAFF_DELETE", describedAccount(account));
    tx.commit();
    auth.accountChanged(account.id);
}

} // namespace brisklane::server::staff

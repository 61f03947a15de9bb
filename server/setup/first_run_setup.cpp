/*
 * Sets up a till that has no account yet. parseSetupRequest turns the body into a checked
 * SetupRequest, and runSetup trusts those checks and does not repeat them. It then creates the
 * tenant, its settings, the owner's account and the first log entry in one transaction, so the
 * business appears complete or not at all.
 */
#include "setup/first_run_setup.h"

#include "activity/activity_log.h"
#include "auth/account_rules.h"
#include "auth/account_store.h"
#include "auth/password_hash.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "settings/business_settings.h"

#include <soci/soci.h>

namespace brisklane::server::setup {

SetupRequest parseSetupRequest(const Json& body) {
    // The values fill SetupRequest by position, so their order must match its fields. The password
    // is not trimmed: blanks in it count.
    SetupRequest r{trimmed(requiredText(body, "businessName")),
                   requiredText(body, "businessProfile"), trimmed(requiredText(body, "ownerName")),
                   auth::normalisedEmail(requiredText(body, "ownerEmail")),
                   requiredText(body, "ownerPassword")};
    // The checks run in this order and the first failure is the one reported. Names are already
    // trimmed, so blanks alone count as empty.
    if (r.businessName.empty())
        throw badInput("Enter your business name.");
    if (!settings::isBusinessProfile(r.businessProfile))
        throw badInput("Choose a business profile: RETAIL, PHARMACY, RESTAURANT or HOTEL.");
    if (r.ownerName.empty())
        throw badInput("Enter the owner's name.");
    if (!auth::looksLikeEmail(r.ownerEmail))
        throw badInput("Enter a valid email address for the owner.");
    if (!auth::isLongEnoughPassword(r.ownerPassword))
        throw badInput("Password must be at least 6 characters.");
    return r;
}

bool needsSetup(soci::session& sql) {
    return !auth::anyAccountExists(sql);
}

void runSetup(db::Database& db, const SetupRequest& request,
              const std::optional<std::string>& terminalId) {
    // Hashed before the transaction: the slow step must not hold the write lock.
    const std::string passwordHash = auth::hashPassword(request.ownerPassword);

    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    db::serializeChecks(*sql, "setup", "");
    // Asked inside the transaction, as an answer obtained earlier may be out of date by now.
    if (!needsSetup(*sql))
        throw Refusal(RefusalKind::Conflict, "This till is already set up. Sign in instead.");

    // The settings, the account and the log entry below all carry this id.
    const std::string tenantId = newId();
    const std::string now = isoNow();
    *sql << "INSERT INTO tenants (id, name, business_profile, created_at) "
            "VALUES (:id, :name, :profile, :now)",
        soci::use(tenantId), soci::use(request.businessName), soci::use(request.businessProfile),
        soci::use(now);
    settings::createDefaultSettings(*sql, tenantId, request.businessProfile);
    const auto owner = auth::createAccount(*sql, {tenantId, request.ownerName, request.ownerEmail,
                                                  auth::Role::SuperAdmin, passwordHash});
    // The new owner is logged as the actor, with a text such as "Created Corner Shop (RETAIL)".
    activity::appendActivity(*sql, {tenantId, owner.id, owner.name, terminalId}, "SETUP",
                             "Created " + request.businessName + " (" + request.businessProfile +
                                 ")");
    tx.commit();
}

} // namespace brisklane::server::setup

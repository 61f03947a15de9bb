/*
 * Registers the HTTP endpoints for staff accounts, payroll profiles, payments and ID cards. Reads
 * lease a connection and limit themselves to the tenant of the signed-in account. Changes pass the
 * database itself together with the acting user, and the staff functions do the work before the
 * handler replies.
 */
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"
#include "staff/id_card.h"
#include "staff/staff_accounts.h"
#include "staff/staff_payments.h"
#include "staff/staff_profiles.h"

namespace brisklane::server::http {

void registerStaffRoutes(Router& router, RouteDeps deps) {
    router.get("/api/staff", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"staff", staff::listStaff(*sql, call.principal().account.tenantId)}});
    });
    router.post("/api/staff", [deps](Call& call) {
        call.reply({{"staff", staff::createStaff(deps.db, call.actor(), call.body())}}, 201);
    });
    // The pattern captures one path segment as pathPart(1): a PUT to /api/staff/42 updates "42".
    router.put("/api/staff/([^/]+)", [deps](Call& call) {
        call.reply({{"staff", staff::updateStaff(deps.db, deps.auth, call.actor(), call.pathPart(1),
                                                 call.body())}});
    });
    router.del("/api/staff/([^/]+)", [deps](Call& call) {
        // Nothing returned here is looked at, so a failure must leave as an exception or the
        // client is told ok.
        staff::deleteStaff(deps.db, deps.auth, call.actor(), call.pathPart(1));
        call.reply({{"ok", true}});
    });

    router.get("/api/payroll/profile/([^/]+)", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"profile", staff::getStaffProfile(*sql, call.principal().account.tenantId,
                                                       call.pathPart(1))}});
    });
    router.put("/api/payroll/profile/([^/]+)", [deps](Call& call) {
        // The payroll changes also hand over the caller's role, which the account changes above do
        // not.
        call.reply({{"profile",
                     staff::updateStaffProfile(deps.db, call.actor(), call.principal().account.role,
                                               call.pathPart(1), call.body())}});
    });
    router.get("/api/payroll/payments/([^/]+)", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply(
            staff::listStaffPayments(*sql, call.principal().account.tenantId, call.pathPart(1)));
    });
    router.post("/api/payroll/payments", [deps](Call& call) {
        call.reply(
            {{"payment", staff::recordStaffPayment(deps.db, call.actor(),
                                                   call.principal().account.role, call.body())}},
            201);
    });
    router.get("/api/payroll/id-card/([^/]+)", [deps](Call& call) {
        auto sql = deps.db.lease();
        auto card = staff::staffIdCard(*sql, call.principal().account.tenantId, call.pathPart(1));
        // Only the PDF bytes are moved out of the card, so its file name is still intact whichever
        // argument is evaluated first.
        call.replyFile(std::move(card.pdf), "application/pdf", card.fileName);
    });
}

} // namespace brisklane::server::http

/*
 * Registers the HTTP endpoints for opening, listing and closing shifts and for moving cash in
 * them. Each handler takes its input from the call, hands it to the shifts functions and replies
 * with their result. Handlers that change a shift pass the database itself, while the two that
 * read lease a connection and keep it until the handler returns.
 */
#include "db/database.h"
#include "http/access_table.h"
#include "http/call_cashier.h"
#include "http/day_parameter.h"
#include "http/router.h"
#include "http/routes.h"
#include "shifts/shifts.h"

namespace brisklane::server::http {

namespace {

// The shifts functions receive a yes or no on the manager roles, not the role itself.
shifts::ShiftCaller callerOf(const Call& call) {
    return {cashierOf(call), kShiftManagerRoles.contains(call.principal().account.role)};
}

} // namespace

void registerShiftRoutes(Router& router, RouteDeps deps) {
    router.post("/api/shifts", [deps](Call& call) {
        const double openingFloat = shifts::readOpeningFloat(call.body());
        call.reply({{"shift", shifts::openShift(deps.db, callerOf(call), openingFloat)}}, 201);
    });
    router.get("/api/shifts/current", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"shift", shifts::currentShift(*sql, callerOf(call))}});
    });
    router.get("/api/shifts", [deps](Call& call) {
        const auto from = dayParameter(call, "from");
        const auto to = dayParameter(call, "to");
        auto sql = deps.db.lease();
        // The tenant comes from the signed-in account; the query sets only the days.
        call.reply(shifts::listShifts(*sql, call.principal().account.tenantId, from, to));
    });
    router.post("/api/shifts/([^/]+)/cash", [deps](Call& call) {
        const auto movement = shifts::readCashMovement(call.body());
        call.reply(
            {{"shift", shifts::moveCash(deps.db, callerOf(call), call.pathPart(1), movement)}});
    });
    router.post("/api/shifts/([^/]+)/close", [deps](Call& call) {
        const auto count = shifts::readShiftCount(call.body());
        call.reply(
            {{"shift", shifts::closeShift(deps.db, callerOf(call), call.pathPart(1), count)}});
    });
}

} // namespace brisklane::server::http

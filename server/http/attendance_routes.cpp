/*
 * Connects the attendance URLs to the attendance module and wraps what it returns as JSON. The
 * reading handlers lease a connection and pass it on with the signed-in account's tenant id; the
 * scan and the policy update pass the database itself and the actor. A refusal thrown by the
 * module skips the reply.
 */
#include "attendance/attendance_policy.h"
#include "attendance/attendance_records.h"
#include "attendance/attendance_report.h"
#include "attendance/attendance_scan.h"
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"

namespace brisklane::server::http {

// The handlers copy deps because they run after this function has returned; whatever deps refers
// to must outlive the router.
void registerAttendanceRoutes(Router& router, RouteDeps deps) {
    router.post("/api/attendance/scan", [deps](Call& call) {
        call.reply(attendance::scanAttendance(deps.db, call.actor(), call.body()));
    });
    router.get("/api/attendance/policy", [deps](Call& call) {
        auto sql = deps.db.lease();
        const auto policy = attendance::readPolicy(*sql, call.principal().account.tenantId);
        call.reply({{"policy", attendance::policyJson(policy)}});
    });
    router.put("/api/attendance/policy", [deps](Call& call) {
        const auto policy = attendance::updatePolicy(deps.db, call.actor(), call.body());
        call.reply({{"policy", attendance::policyJson(policy)}});
    });
    router.get("/api/attendance", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply(
            {{"records", attendance::listAttendance(*sql, call.principal().account.tenantId)}});
    });
    router.get("/api/attendance/report", [deps](Call& call) {
        auto sql = deps.db.lease();
        // Without a month parameter the report receives an empty text.
        call.reply(attendance::attendanceReport(*sql, call.principal().account.tenantId,
                                                call.query("month")));
    });
}

} // namespace brisklane::server::http

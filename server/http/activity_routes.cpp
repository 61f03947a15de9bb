/*
 * Serves the activity log, narrowed by the actorName and action queries and limited to the
 * signed-in account's tenant, which comes from the principal and not from the request.
 */
#include "activity/activity_log.h"
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"

namespace brisklane::server::http {

void registerActivityRoutes(Router& router, RouteDeps deps) {
    router.get("/api/activity-log", [deps](Call& call) {
        const activity::ActivityFilter filter{call.query("actorName"), call.query("action")};
        auto sql = deps.db.lease();
        call.reply(
            {{"logs", activity::listActivity(*sql, call.principal().account.tenantId, filter)}});
    });
}

} // namespace brisklane::server::http

/*
 * Maps the discount rule addresses onto the catalogue's functions. The two lists lease a session
 * here and pass it on, while the changes receive the database itself along with the actor. Replies
 * wrap their result under "rules" or "rule".
 */
#include "catalogue/discounts.h"
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"

namespace brisklane::server::http {

void registerDiscountRoutes(Router& router, RouteDeps deps) {
    router.get("/api/discounts", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply(
            {{"rules", catalogue::listDiscountRules(*sql, call.principal().account.tenantId)}});
    });
    // The till keeps these for the receipts it computes itself while the service is out of reach.
    router.get("/api/discounts/active", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"rules",
                     catalogue::listActiveDiscountRules(*sql, call.principal().account.tenantId)}});
    });
    router.post("/api/discounts", [deps](Call& call) {
        call.reply({{"rule", catalogue::createDiscountRule(deps.db, call.actor(), call.body())}},
                   201);
    });
    router.put("/api/discounts/([^/]+)", [deps](Call& call) {
        // The path part is the rule's id as matched by the pattern's one group, which takes
        // anything but a slash.
        call.reply({{"rule", catalogue::updateDiscountRule(deps.db, call.actor(), call.pathPart(1),
                                                           call.body())}});
    });
    router.del("/api/discounts/([^/]+)", [deps](Call& call) {
        // A refusal thrown here skips the reply below and is rendered by Router::add instead.
        catalogue::deleteDiscountRule(deps.db, call.actor(), call.pathPart(1));
        call.reply({{"ok", true}});
    });
}

} // namespace brisklane::server::http

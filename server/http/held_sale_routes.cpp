/*
 * Parks sales and lists or discards the parked ones. A new one passes through readHoldBody before
 * holdSale stores it under the actor.
 */
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"
#include "sales/held_sales.h"

namespace brisklane::server::http {

void registerHeldSaleRoutes(Router& router, RouteDeps deps) {
    router.post("/api/held-sales", [deps](Call& call) {
        // Read first, so a body that is refused here never reaches holdSale.
        const auto body = sales::readHoldBody(call.body());
        call.reply({{"heldSale", sales::holdSale(deps.db, call.actor(), body)}}, 201);
    });
    router.get("/api/held-sales", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"heldSales", sales::listHeldSales(*sql, call.principal().account.tenantId)}});
    });
    router.del("/api/held-sales/([^/]+)", [deps](Call& call) {
        sales::discardHeldSale(deps.db, call.actor(), call.pathPart(1));
        call.reply({{"ok", true}});
    });
}

} // namespace brisklane::server::http

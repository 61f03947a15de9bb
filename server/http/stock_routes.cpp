/*
 * Registers the HTTP endpoints that receive deliveries, record stock counts and list a product's
 * movements.
 */
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"
#include "stock/deliveries.h"
#include "stock/movement_list.h"
#include "stock/stock_counts.h"

namespace brisklane::server::http {

void registerStockRoutes(Router& router, RouteDeps deps) {
    router.post("/api/stock/deliveries", [deps](Call& call) {
        call.reply(stock::receiveDelivery(deps.db, call.actor(), call.body()), 201);
    });
    router.post("/api/stock/counts", [deps](Call& call) {
        call.reply(stock::recordStockCount(deps.db, call.actor(), call.body()), 201);
    });
    router.get("/api/products/([^/]+)/movements", [deps](Call& call) {
        auto sql = deps.db.lease();
        // The list is appended as JSON text straight to the output string. The callback borrows
        // the call and the leased connection by reference, so it must not outlive this handler.
        call.replyJsonText([&](std::string& out) {
            stock::appendMovementListJson(out, *sql, call.principal().account.tenantId,
                                          call.pathPart(1));
        });
    });
}

} // namespace brisklane::server::http

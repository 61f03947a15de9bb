/*
 * Lists, creates and deletes vendors; the list is read through a leased session for the caller's
 * tenant, and the writes run under the caller's actor.
 */
#include "catalogue/vendors.h"
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"

namespace brisklane::server::http {

void registerVendorRoutes(Router& router, RouteDeps deps) {
    router.get("/api/vendors", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"vendors", catalogue::listVendors(*sql, call.principal().account.tenantId)}});
    });
    router.post("/api/vendors", [deps](Call& call) {
        call.reply({{"vendor", catalogue::createVendor(deps.db, call.actor(), call.body())}}, 201);
    });
    // The success answer is sent only once deleteVendor returns; a refusal thrown there becomes
    // the error answer in Router.
    router.del("/api/vendors/([^/]+)", [deps](Call& call) {
        catalogue::deleteVendor(deps.db, call.actor(), call.pathPart(1));
        call.reply({{"ok", true}});
    });
}

} // namespace brisklane::server::http

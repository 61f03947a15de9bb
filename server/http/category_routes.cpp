/*
 * Lists, creates and deletes product categories for the signed-in account's tenant. Listing reads
 * through a leased connection, while the changes pass the database and the actor to the catalogue.
 */
#include "catalogue/categories.h"
#include "core/json_fields.h"
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"

namespace brisklane::server::http {

void registerCategoryRoutes(Router& router, RouteDeps deps) {
    router.get("/api/categories", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply(
            {{"categories", catalogue::listCategories(*sql, call.principal().account.tenantId)}});
    });
    router.post("/api/categories", [deps](Call& call) {
        const auto name = requiredText(call.body(), "name");
        call.reply({{"category", catalogue::createCategory(deps.db, call.actor(), name)}}, 201);
    });
    // The capture takes one path segment: "/api/categories/7" gives "7", and an id containing a
    // slash does not match.
    router.del("/api/categories/([^/]+)", [deps](Call& call) {
        catalogue::deleteCategory(deps.db, call.actor(), call.pathPart(1));
        call.reply({{"ok", true}});
    });
}

} // namespace brisklane::server::http

/*
 * Reads and updates the business's settings; an update that names an identity setting needs a
 * further role check on top of the route's access rule.
 */
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"
#include "settings/business_settings.h"

namespace brisklane::server::http {

void registerSettingsRoutes(Router& router, RouteDeps deps) {
    router.get("/api/settings", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"settings", settings::readSettings(*sql, call.principal().account.tenantId)}});
    });
    router.put("/api/settings", [deps](Call& call) {
        const Json changes = call.body();
        // Runs before anything is written, so a refused caller changes none of the settings in the
        // body, ordinary ones included.
        if (settings::namesIdentitySetting(changes))
            AccessGuard::requireRole(call.principal(), kIdentitySettingsRoles);
        call.reply({{"settings", settings::updateSettings(deps.db, call.actor(), changes)}});
    });
}

} // namespace brisklane::server::http

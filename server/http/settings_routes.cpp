/*
 * Reads and changes the business settings through the shared SettingsStore, limited to the
 * caller's tenant.
 */
#include "http/router.h"
#include "http/routes.h"
#include "settings/business_settings.h"
#include "settings/settings_store.h"

namespace brisklane::server::http {

void registerSettingsRoutes(Router& router, RouteDeps deps) {
    router.get("/api/settings", [deps](Call& call) {
        const auto settings = deps.settings.read(call.principal().account.tenantId);
        // The stored answer is already JSON text, so it is appended as it stands.
        call.replyJsonText([&](std::string& out) { out += settings->answer; });
    });
    router.put("/api/settings", [deps](Call& call) {
        const Json changes = call.body();
        // Checked before the update, so a change mixing identity and ordinary settings is refused
        // whole.
        if (settings::namesIdentitySetting(changes))
            AccessGuard::requireRole(call.principal(), kIdentitySettingsRoles);
        call.reply({{"settings", deps.settings.update(call.actor(), changes)}});
    });
}

} // namespace brisklane::server::http

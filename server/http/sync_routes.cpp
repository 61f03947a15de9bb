#include "http/router.h"
#include "http/routes.h"
#include "sync/cloud_sync.h"
#include "sync/sync_receiver.h"

namespace brisklane::server::http {

void registerSyncRoutes(Router& router, RouteDeps deps) {
    router.post("/api/settings/sync-now", [deps](Call& call) {
        call.reply({{"settings", deps.cloudSync.syncNow(call.actor())}});
    });
    // Open to tills that hold the sync key, not to signed-in staff.
    router.post("/api/sync/upload", [deps](Call& call) {
        const std::string businessId = call.header("X-Business-Id");
        deps.syncReceiver.receive(call.header("Authorization"), businessId, call.rawBody());
        call.reply({{"businessId", businessId}});
    });
}

} // namespace brisklane::server::http

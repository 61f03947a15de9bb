#include "auth/auth_service.h"
#include "backup/database_backup.h"
#include "http/router.h"
#include "http/routes.h"
#include "settings/settings_store.h"

namespace brisklane::server::http {

void registerBackupRoutes(Router& router, RouteDeps deps) {
    router.get("/api/backup/export", [deps](Call& call) {
        call.replyFile(backup::exportDatabase(deps.db, call.actor()), "application/octet-stream",
                       "brisklane-backup.db");
    });
    router.post("/api/backup/import", [deps](Call& call) {
        // An import that fails part way may already have replaced the data: what the service
        // keeps in memory of it goes either way.
        struct ForgetKept {
            const RouteDeps& deps;
            ~ForgetKept() {
                deps.auth.dataReplaced();
                deps.settings.dataReplaced();
            }
        } forget{deps};
        const auto outcome = backup::importDatabase(deps.db, call.actor(), call.rawBody());
        call.reply(
            {{"message", "Import complete. The data that was here before is kept in " +
                             outcome.safetyCopy + ". Quit and reopen Brisklane to continue."}});
    });
}

} // namespace brisklane::server::http

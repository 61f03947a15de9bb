/*
 * Reports whether first-run setup is still needed, and runs it.
 */
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"
#include "setup/first_run_setup.h"

namespace brisklane::server::http {

void registerSetupRoutes(Router& router, RouteDeps deps) {
    router.get("/api/setup/status", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"needsSetup", setup::needsSetup(*sql)}});
    });
    router.post("/api/setup", [deps](Call& call) {
        // Parsed in full before runSetup starts, so a body that fails here leaves the database
        // untouched. Setup is given the terminal's id, not an actor.
        const auto request = setup::parseSetupRequest(call.body());
        setup::runSetup(deps.db, request, call.terminalId());
        call.reply({{"ok", true}}, 201);
    });
}

} // namespace brisklane::server::http

/*
 * Manages the tenant's printers and lets a caller try one out. Listing leases a connection; the
 * other handlers pass the database and the actor to the printers module.
 */
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"
#include "printers/network_printer.h"
#include "printers/printers.h"
#include "printers/test_print_job.h"

namespace brisklane::server::http {

void registerPrinterRoutes(Router& router, RouteDeps deps) {
    router.get("/api/printers", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"printers", printers::listPrinters(*sql, call.principal().account.tenantId)}});
    });
    router.post("/api/printers", [deps](Call& call) {
        call.reply({{"printer", printers::createPrinter(deps.db, call.actor(), call.body())}}, 201);
    });
    router.put("/api/printers/([^/]+)", [deps](Call& call) {
        call.reply({{"printer", printers::updatePrinter(deps.db, call.actor(), call.pathPart(1),
                                                        call.body())}});
    });
    router.del("/api/printers/([^/]+)", [deps](Call& call) {
        printers::deletePrinter(deps.db, call.actor(), call.pathPart(1));
        call.reply({{"ok", true}});
    });
    // The pattern for a single printer cannot match this path, because its capture stops at a
    // slash.
    router.post("/api/printers/([^/]+)/test", [deps](Call& call) {
        // The test runs inside the request, so the caller waits for it, with the time limit handed
        // down. The ok answer follows only if testPrinter returns without throwing.
        printers::testPrinter(deps.db, call.actor(), call.pathPart(1),
                              printers::kNetworkPrinterTimeLimit);
        call.reply({{"ok", true}});
    });
}

} // namespace brisklane::server::http

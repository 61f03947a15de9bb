#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"
#include "printers/printers.h"

namespace brisklane::server::http {

void registerPrinterRoutes(Router& router, RouteDeps deps) {
    router.get("/api/printers", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"printers", printers::listPrinters(*sql, call.principal().account.tenantId)}});
    });
}

} // namespace brisklane::server::http

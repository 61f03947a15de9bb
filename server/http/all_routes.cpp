/*
 * Puts the routes of all areas on one router, handing the same dependencies to each area that
 * needs them.
 */
#include "http/routes.h"

namespace brisklane::server::http {

// A new area needs its call here and its rows in the access table, since a route without a rule is
// not served. Calls may be reordered only where no earlier pattern also matches a later route's
// path.
void registerAllRoutes(Router& router, RouteDeps deps) {
    registerHealthRoutes(router);
    registerSetupRoutes(router, deps);
    registerAuthRoutes(router, deps);
    registerSettingsRoutes(router, deps);
    registerCategoryRoutes(router, deps);
    registerActivityRoutes(router, deps);
    // Before the product routes, whose patterns could take "export.csv" for a product id.
    registerCatalogueFileRoutes(router, deps);
    registerProductRoutes(router, deps);
    registerStockRoutes(router, deps);
    registerVendorRoutes(router, deps);
    registerDiscountRoutes(router, deps);
    registerPrinterRoutes(router, deps);
    registerSaleRoutes(router, deps);
    registerShiftRoutes(router, deps);
    registerAnalyticsRoutes(router, deps);
    registerHeldSaleRoutes(router, deps);
    registerBackupRoutes(router, deps);
    registerSyncRoutes(router, deps);
    registerStaffRoutes(router, deps);
    registerAttendanceRoutes(router, deps);
    registerRoomRoutes(router, deps);
}

} // namespace brisklane::server::http

#pragma once

#include "db/fwd.h"

namespace brisklane::server::auth {
class AuthService;
}

namespace brisklane::server::printers {
class ReceiptSender;
}

namespace brisklane::server::settings {
class SettingsStore;
}

namespace brisklane::server::sync {
class CloudSync;
class SyncReceiver;
} // namespace brisklane::server::sync

namespace brisklane::server::http {

class Router;

/// What the route handlers reach: storage, the sign-in service, the network receipt printing,
/// cloud sync both ways, and the business settings.
struct RouteDeps {
    db::Database& db;
    auth::AuthService& auth;
    printers::ReceiptSender& receipts;
    sync::CloudSync& cloudSync;
    sync::SyncReceiver& syncReceiver;
    settings::SettingsStore& settings;
};

/// Every route of the service, through the functions below.
void registerAllRoutes(Router& router, RouteDeps deps);

/// One function per area; each handler parses, checks, calls the domain and writes JSON.
void registerHealthRoutes(Router& router);
void registerSetupRoutes(Router& router, RouteDeps deps);
void registerAuthRoutes(Router& router, RouteDeps deps);
void registerSettingsRoutes(Router& router, RouteDeps deps);
void registerCategoryRoutes(Router& router, RouteDeps deps);
void registerActivityRoutes(Router& router, RouteDeps deps);
void registerProductRoutes(Router& router, RouteDeps deps);
void registerVendorRoutes(Router& router, RouteDeps deps);
void registerStockRoutes(Router& router, RouteDeps deps);
void registerCatalogueFileRoutes(Router& router, RouteDeps deps);
void registerDiscountRoutes(Router& router, RouteDeps deps);
void registerPrinterRoutes(Router& router, RouteDeps deps);
void registerSaleRoutes(Router& router, RouteDeps deps);
void registerShiftRoutes(Router& router, RouteDeps deps);
void registerHeldSaleRoutes(Router& router, RouteDeps deps);
void registerAnalyticsRoutes(Router& router, RouteDeps deps);
void registerBackupRoutes(Router& router, RouteDeps deps);
void registerSyncRoutes(Router& router, RouteDeps deps);
void registerStaffRoutes(Router& router, RouteDeps deps);
void registerAttendanceRoutes(Router& router, RouteDeps deps);
void registerRoomRoutes(Router& router, RouteDeps deps);

} // namespace brisklane::server::http

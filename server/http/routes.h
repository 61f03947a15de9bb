#pragma once

#include "db/fwd.h"

namespace brisklane::server::auth {
class AuthService;
}

namespace brisklane::server::printers {
class ReceiptSender;
}

namespace brisklane::server::http {

class Router;

/// What the route handlers reach: storage, the sign-in service and the network receipt printing.
struct RouteDeps {
    db::Database& db;
    auth::AuthService& auth;
    printers::ReceiptSender& receipts;
};

/// One function per area; each handler parses, checks, calls the domain and writes JSON.
void registerHealthRoutes(Router& router);
void registerSetupRoutes(Router& router, RouteDeps deps);
void registerAuthRoutes(Router& router, RouteDeps deps);
void registerSettingsRoutes(Router& router, RouteDeps deps);
void registerCategoryRoutes(Router& router, RouteDeps deps);
void registerActivityRoutes(Router& router, RouteDeps deps);
void registerProductRoutes(Router& router, RouteDeps deps);
void registerVendorRoutes(Router& router, RouteDeps deps);
void registerDiscountRoutes(Router& router, RouteDeps deps);
void registerPrinterRoutes(Router& router, RouteDeps deps);
void registerSaleRoutes(Router& router, RouteDeps deps);
void registerHeldSaleRoutes(Router& router, RouteDeps deps);
void registerAnalyticsRoutes(Router& router, RouteDeps deps);

} // namespace brisklane::server::http

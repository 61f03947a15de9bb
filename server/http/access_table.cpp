/*
 * Decides who may call a route, from a table fixed at compile time. A row ties a method and a
 * route pattern to an access level and, for Access::Roles, to the roles let in; rows for Anyone or
 * SignedIn leave that set empty. The rows draw on the role sets defined before them and on
 * kShiftManagerRoles from the header. findAccessRule() hands out a row or null and leaves applying
 * it to the caller. Nothing here changes at run time, so lookups need no lock.
 */
#include "http/access_table.h"

#include <array>

namespace brisklane::server::http {

namespace {

using auth::Role;

// A role is let in only where a set names it, so SuperAdmin is written out in each set here; a set
// without it would shut that account out of its rows.
constexpr auth::RoleSet kAdmins{Role::SuperAdmin, Role::Admin};
// Has the members of kShiftManagerRoles but is a separate constant: a change here reaches sales
// history, voids and analytics, not the list of shifts.
constexpr auth::RoleSet kManagers{Role::SuperAdmin, Role::Admin, Role::Supervisor};
// Leaves DataEntry out, so a data entry account gets no sales, shift or held-sale route.
constexpr auth::RoleSet kCashiers{Role::SuperAdmin, Role::Admin, Role::Supervisor, Role::FrontDesk};
// kCashiers with DataEntry in place of FrontDesk: the front desk can read products and look up
// barcodes, but not edit products, count stock or list vendors.
constexpr auth::RoleSet kCatalogueEditors{Role::SuperAdmin, Role::Admin, Role::Supervisor,
                                          Role::DataEntry};
// The union of kCashiers and kCatalogueEditors, written out by hand: a role added to either of
// those must be added here too if it is to read products.
constexpr auth::RoleSet kCatalogueReaders{Role::SuperAdmin, Role::Admin, Role::Supervisor,
                                          Role::FrontDesk, Role::DataEntry};
// The narrowest set: exporting or importing the whole database and deleting a product are refused
// even to Admin.
constexpr auth::RoleSet kOwner{Role::SuperAdmin};
// The same four roles as kCashiers and kHotelDesk, but used by the attendance scan alone, so it
// can change without touching tills or rooms.
constexpr auth::RoleSet kAttendanceStations{Role::SuperAdmin, Role::Admin, Role::Supervisor,
                                            Role::FrontDesk};
// Covers reading and changing rooms and reservations alike, so FrontDesk may also delete a room.
constexpr auth::RoleSet kHotelDesk{Role::SuperAdmin, Role::Admin, Role::Supervisor,
                                   Role::FrontDesk};

// Who may do what, one row per route. Each area adds the rows of its own routes here.
// Setup is open to anyone, and the setup itself refuses once any account exists.
constexpr std::array kRules{
    AccessRule{"GET", "/health", Access::Anyone},
    AccessRule{"GET", "/api/setup/status", Access::Anyone},
    AccessRule{"POST", "/api/setup", Access::Anyone},
    AccessRule{"POST", "/api/auth/login", Access::Anyone},
    AccessRule{"GET", "/api/auth/me", Access::SignedIn},
    AccessRule{"POST", "/api/auth/logout", Access::SignedIn},
    AccessRule{"GET", "/api/auth/superadmin-presence", Access::SignedIn},
    AccessRule{"GET", "/api/settings", Access::SignedIn},
    AccessRule{"PUT", "/api/settings", Access::Roles, kAdmins},
    AccessRule{"POST", "/api/settings/sync-now", Access::Roles, kAdmins},
    AccessRule{"GET", "/api/backup/export", Access::Roles, kOwner},
    AccessRule{"POST", "/api/backup/import", Access::Roles, kOwner},
    // Guarded by the sync key that the receiving service is started with.
    AccessRule{"POST", "/api/sync/upload", Access::Anyone},
    AccessRule{"GET", "/api/categories", Access::SignedIn},
    AccessRule{"POST", "/api/categories", Access::Roles, kCatalogueEditors},
    AccessRule{"DELETE", "/api/categories/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"GET", "/api/activity-log", Access::Roles, kManagers},
    AccessRule{"GET", "/api/analytics/overview", Access::Roles, kManagers},
    AccessRule{"GET", "/api/analytics/products", Access::Roles, kManagers},
    AccessRule{"GET", "/api/analytics/export.pdf", Access::Roles, kManagers},
    AccessRule{"GET", "/api/products", Access::Roles, kCatalogueReaders},
    AccessRule{"GET", "/api/products/low-stock", Access::Roles, kManagers},
    AccessRule{"GET", "/api/products/barcode/(.+)", Access::Roles, kCatalogueReaders},
    AccessRule{"POST", "/api/products/report-missing", Access::Roles, kCashiers},
    AccessRule{"POST", "/api/products", Access::Roles, kCatalogueEditors},
    AccessRule{"PUT", "/api/products/([^/]+)", Access::Roles, kCatalogueEditors},
    AccessRule{"DELETE", "/api/products/([^/]+)", Access::Roles, kOwner},
    AccessRule{"POST", "/api/products/import", Access::Roles, kCatalogueEditors},
    AccessRule{"GET", "/api/products/export.csv", Access::Roles, kCatalogueEditors},
    AccessRule{"POST", "/api/products/labels.pdf", Access::Roles, kCatalogueEditors},
    AccessRule{"GET", "/api/products/([^/]+)/movements", Access::Roles, kCatalogueEditors},
    AccessRule{"POST", "/api/stock/deliveries", Access::Roles, kCatalogueEditors},
    AccessRule{"POST", "/api/stock/counts", Access::Roles, kCatalogueEditors},
    AccessRule{"GET", "/api/vendors", Access::Roles, kCatalogueEditors},
    AccessRule{"POST", "/api/vendors", Access::Roles, kManagers},
    AccessRule{"DELETE", "/api/vendors/([^/]+)", Access::Roles, kManagers},
    AccessRule{"GET", "/api/discounts", Access::Roles, kAdmins},
    AccessRule{"GET", "/api/discounts/active", Access::Roles, kCashiers},
    AccessRule{"POST", "/api/discounts", Access::Roles, kAdmins},
    AccessRule{"PUT", "/api/discounts/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"DELETE", "/api/discounts/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"GET", "/api/printers", Access::Roles, kCashiers},
    AccessRule{"POST", "/api/printers", Access::Roles, kAdmins},
    AccessRule{"PUT", "/api/printers/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"DELETE", "/api/printers/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"POST", "/api/printers/([^/]+)/test", Access::Roles, kAdmins},
    AccessRule{"POST", "/api/sales", Access::Roles, kCashiers},
    AccessRule{"GET", "/api/sales", Access::Roles, kManagers},
    AccessRule{"GET", "/api/sales/z-report", Access::Roles, kManagers},
    AccessRule{"GET", "/api/sales/export.csv", Access::Roles, kManagers},
    AccessRule{"POST", "/api/sales/([^/]+)/void", Access::Roles, kManagers},
    AccessRule{"POST", "/api/sales/([^/]+)/returns", Access::Roles, kManagers},
    AccessRule{"POST", "/api/sales/([^/]+)/reprint", Access::Roles, kManagers},
    // Whoever sells on a till opens and closes its shifts; the routes let a cashier change only
    // a shift of their own.
    AccessRule{"POST", "/api/shifts", Access::Roles, kCashiers},
    AccessRule{"GET", "/api/shifts/current", Access::Roles, kCashiers},
    AccessRule{"GET", "/api/shifts", Access::Roles, kShiftManagerRoles},
    AccessRule{"POST", "/api/shifts/([^/]+)/cash", Access::Roles, kCashiers},
    AccessRule{"POST", "/api/shifts/([^/]+)/close", Access::Roles, kCashiers},
    AccessRule{"POST", "/api/held-sales", Access::Roles, kCashiers},
    AccessRule{"GET", "/api/held-sales", Access::Roles, kCashiers},
    AccessRule{"DELETE", "/api/held-sales/([^/]+)", Access::Roles, kCashiers},
    AccessRule{"GET", "/api/staff", Access::Roles, kAdmins},
    AccessRule{"POST", "/api/staff", Access::Roles, kAdmins},
    AccessRule{"PUT", "/api/staff/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"DELETE", "/api/staff/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"GET", "/api/payroll/profile/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"PUT", "/api/payroll/profile/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"GET", "/api/payroll/payments/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"POST", "/api/payroll/payments", Access::Roles, kAdmins},
    AccessRule{"GET", "/api/payroll/id-card/([^/]+)", Access::Roles, kAdmins},
    AccessRule{"POST", "/api/attendance/scan", Access::Roles, kAttendanceStations},
    AccessRule{"GET", "/api/attendance/policy", Access::Roles, kManagers},
    AccessRule{"PUT", "/api/attendance/policy", Access::Roles, kManagers},
    AccessRule{"GET", "/api/attendance", Access::Roles, kManagers},
    AccessRule{"GET", "/api/attendance/report", Access::Roles, kManagers},
    AccessRule{"GET", "/api/rooms", Access::Roles, kHotelDesk},
    AccessRule{"POST", "/api/rooms", Access::Roles, kHotelDesk},
    AccessRule{"PUT", "/api/rooms/([^/]+)", Access::Roles, kHotelDesk},
    AccessRule{"POST", "/api/rooms/([^/]+)/status", Access::Roles, kHotelDesk},
    AccessRule{"DELETE", "/api/rooms/([^/]+)", Access::Roles, kHotelDesk},
    AccessRule{"GET", "/api/reservations", Access::Roles, kHotelDesk},
    AccessRule{"POST", "/api/reservations", Access::Roles, kHotelDesk},
    AccessRule{"POST", "/api/reservations/([^/]+)/check-in", Access::Roles, kHotelDesk},
    AccessRule{"POST", "/api/reservations/([^/]+)/check-out", Access::Roles, kHotelDesk},
    AccessRule{"POST", "/api/reservations/([^/]+)/cancel", Access::Roles, kHotelDesk},
};

} // namespace

// Compares both texts exactly; the pattern is not run as a regular expression. PUT with
// "/api/products/([^/]+)" gives the kCatalogueEditors row, DELETE with the same pattern the kOwner
// row, and "/api/products/17" gives null. So callers pass the pattern a route was registered with,
// not a request's path. Row order would matter only if a pair were repeated: the first wins. The
// pointer stays valid for the whole run.
const AccessRule* findAccessRule(std::string_view method, std::string_view pattern) {
    // By reference, because the address of a loop copy would dangle after the return.
    for (const auto& rule : kRules)
        if (rule.method == method && rule.pattern == pattern)
            return &rule;
    // A route whose row is missing or spelt differently from its registration ends here; null must
    // not be taken for open to anyone.
    return nullptr;
}

} // namespace brisklane::server::http

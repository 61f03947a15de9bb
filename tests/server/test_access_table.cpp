// Every route of the service walked with no token and with a token of each role.

#include "service_fixture.h"

#include <map>
#include <set>

using namespace brisklane::testing;

namespace {

// One row of the access table: a request and the roles expected to get past the permission check.
// A route takes more than one row when access depends on what is sent: PUT /api/settings with
// taxRate allows SUPER_ADMIN and ADMIN, with accentPalette only SUPER_ADMIN.
struct RouteCase {
    // Has to be GET, POST, PUT or DELETE: Api::send turns any other text into a DELETE request.
    const char* method;
    const char* path;
    // Sent with POST and PUT; Api::send ignores it for GET and DELETE.
    const char* body;
    std::set<std::string> allowed; // roles let through; empty: no sign-in needed
};

// Drives both the accounts made and the inner loop of the walk, so a role missing here is never
// tried. Has to stay above kEveryone, which copies it during initialisation in order of
// definition.
const std::vector<std::string> kRoles = {"SUPER_ADMIN", "ADMIN", "SUPERVISOR", "DATA_ENTRY",
                                         "FRONT_DESK"};
// Follows kRoles by itself, while the sets below are written out by hand: a role added to kRoles
// is expected to get 403 on their routes until it is listed there too.
const std::set<std::string> kEveryone(kRoles.begin(), kRoles.end());
const std::set<std::string> kSellers{"SUPER_ADMIN", "ADMIN", "SUPERVISOR", "FRONT_DESK"};
const std::set<std::string> kCatalogueEditors{"SUPER_ADMIN", "ADMIN", "SUPERVISOR", "DATA_ENTRY"};
const std::set<std::string> kAdmins{"SUPER_ADMIN", "ADMIN"};
const std::set<std::string> kManagers{"SUPER_ADMIN", "ADMIN", "SUPERVISOR"};

} // namespace

TEST(AccessTable, EachRouteLetsThroughExactlyItsRolesAndRefusesEveryoneElse) {
    TestServer server;
    Api api(server);
    setUpAndSignIn(api);
    std::map<std::string, std::string> tokens;
    for (const auto& role : kRoles)
        tokens[role] = addAccount(server, role, "x-" + role + "@shop.test");

    const std::vector<RouteCase> routes = {
        {"GET", "/api/auth/me", "", kEveryone},
        {"GET", "/api/auth/superadmin-presence", "", kEveryone},
        {"GET", "/api/settings", "", kEveryone},
        {"PUT", "/api/settings", R"({"taxRate": 5})", {"SUPER_ADMIN", "ADMIN"}},
        {"PUT", "/api/settings", R"({"accentPalette": "slate-indigo"})", {"SUPER_ADMIN"}},
        {"GET", "/api/categories", "", kEveryone},
        {"POST", "/api/settings/sync-now", "{}", {"SUPER_ADMIN", "ADMIN"}},
        {"GET", "/api/backup/export", "", {"SUPER_ADMIN"}},
        {"POST", "/api/backup/import", "", {"SUPER_ADMIN"}},
        {"POST",
         "/api/categories",
         R"({"name": "C"})",
         {"SUPER_ADMIN", "ADMIN", "SUPERVISOR", "DATA_ENTRY"}},
        {"DELETE", "/api/categories/unknown-id", "", {"SUPER_ADMIN", "ADMIN"}},
        {"GET", "/api/activity-log", "", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        {"GET", "/api/products", "", kEveryone},
        {"GET", "/api/products/low-stock", "", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        {"GET", "/api/products/barcode/unknown-code", "", kEveryone},
        {"POST", "/api/products/report-missing", R"({"barcode": "123"})", kSellers},
        {"POST", "/api/products", R"({"name": "P"})", kCatalogueEditors},
        {"PUT", "/api/products/unknown-id", R"({"name": "P"})", kCatalogueEditors},
        {"DELETE", "/api/products/unknown-id", "", {"SUPER_ADMIN"}},
        {"POST", "/api/products/import?mode=preview&existing=update", "name,sellingPrice\n",
         kCatalogueEditors},
        {"GET", "/api/products/export.csv", "", kCatalogueEditors},
        {"POST", "/api/products/labels.pdf", R"({"items": []})", kCatalogueEditors},
        {"GET", "/api/products/unknown-id/movements", "", kCatalogueEditors},
        {"POST", "/api/stock/deliveries", R"({"items": []})", kCatalogueEditors},
        {"POST", "/api/stock/counts", R"({"items": []})", kCatalogueEditors},
        {"GET", "/api/vendors", "", kCatalogueEditors},
        {"POST", "/api/vendors", R"({"name": "V"})", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        {"DELETE", "/api/vendors/unknown-id", "", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        {"GET", "/api/discounts", "", {"SUPER_ADMIN", "ADMIN"}},
        {"GET", "/api/discounts/active", "", kSellers},
        {"POST",
         "/api/discounts",
         R"({"name": "D", "minAmount": 0, "discountType": "FLAT", "discountValue": 1})",
         {"SUPER_ADMIN", "ADMIN"}},
        {"PUT", "/api/discounts/unknown-id", R"({"active": false})", {"SUPER_ADMIN", "ADMIN"}},
        {"DELETE", "/api/discounts/unknown-id", "", {"SUPER_ADMIN", "ADMIN"}},
        {"GET", "/api/printers", "", kSellers},
        {"POST", "/api/printers", R"({"name": "P", "type": "USB"})", {"SUPER_ADMIN", "ADMIN"}},
        {"PUT", "/api/printers/unknown-id", R"({"isDefault": true})", {"SUPER_ADMIN", "ADMIN"}},
        {"DELETE", "/api/printers/unknown-id", "", {"SUPER_ADMIN", "ADMIN"}},
        {"POST", "/api/printers/unknown-id/test", "{}", {"SUPER_ADMIN", "ADMIN"}},
        {"POST", "/api/sales", R"({"items": []})", kSellers},
        {"GET", "/api/sales", "", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        {"GET", "/api/sales/z-report", "", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        {"GET", "/api/sales/export.csv", "", kManagers},
        {"POST", "/api/sales/unknown-id/void", "{}", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        {"POST", "/api/sales/unknown-id/returns", R"({"items": []})", kManagers},
        {"POST", "/api/sales/unknown-id/reprint", "{}", kManagers},
        {"GET", "/api/analytics/overview", "", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        {"GET", "/api/analytics/products?days=30", "", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        {"GET", "/api/analytics/export.pdf?days=30", "", {"SUPER_ADMIN", "ADMIN", "SUPERVISOR"}},
        // Bodies and ids that the allowed roles get a 400 or a 404 for, so that nothing opens.
        {"POST", "/api/shifts", R"({"openingFloat": -1})", kSellers},
        {"GET", "/api/shifts/current", "", kSellers},
        {"GET", "/api/shifts", "", kManagers},
        {"POST", "/api/shifts/unknown-id/cash",
         R"({"type": "IN", "amount": 1, "reason": "Change"})", kSellers},
        {"POST", "/api/shifts/unknown-id/close", R"({"countedCash": 0})", kSellers},
        {"POST", "/api/held-sales", R"({"items": []})", kSellers},
        {"GET", "/api/held-sales", "", kSellers},
        {"DELETE", "/api/held-sales/unknown-id", "", kSellers},
        {"GET", "/api/staff", "", kAdmins},
        {"POST", "/api/staff", R"({"name": ""})", kAdmins},
        {"PUT", "/api/staff/unknown-id", R"({"active": false})", kAdmins},
        {"DELETE", "/api/staff/unknown-id", "", kAdmins},
        {"GET", "/api/payroll/profile/unknown-id", "", kAdmins},
        {"PUT", "/api/payroll/profile/unknown-id", "{}", kAdmins},
        {"GET", "/api/payroll/payments/unknown-id", "", kAdmins},
        {"POST", "/api/payroll/payments", R"({"userId": "unknown-id"})", kAdmins},
        {"GET", "/api/payroll/id-card/unknown-id", "", kAdmins},
        {"POST", "/api/attendance/scan", R"({"staffCode": "unknown"})", kSellers},
        {"GET", "/api/attendance/policy", "", kManagers},
        {"PUT", "/api/attendance/policy", "{}", kManagers},
        {"GET", "/api/attendance", "", kManagers},
        {"GET", "/api/attendance/report?month=2026-03", "", kManagers},
        {"GET", "/api/rooms", "", kSellers},
        {"POST", "/api/rooms", R"({"name": ""})", kSellers},
        {"PUT", "/api/rooms/unknown-id", R"({"name": "R"})", kSellers},
        {"POST", "/api/rooms/unknown-id/status", R"({"status": "MAINTENANCE"})", kSellers},
        {"DELETE", "/api/rooms/unknown-id", "", kSellers},
        {"GET", "/api/reservations", "", kSellers},
        {"POST", "/api/reservations", R"({"roomId": ""})", kSellers},
        {"POST", "/api/reservations/unknown-id/check-in", "", kSellers},
        {"POST", "/api/reservations/unknown-id/check-out", "", kSellers},
        {"POST", "/api/reservations/unknown-id/cancel", "", kSellers},
        {"POST", "/api/auth/logout", "{}", kEveryone},
    };
    for (const auto& route : routes) {
        const std::string label = std::string(route.method) + " " + route.path + " " + route.body;
        const auto anonymous = api.send(route.method, route.path, "", route.body);
        EXPECT_EQ(anonymous.status, 401) << label;
        EXPECT_EQ(anonymous.body, Json({{"error", "Sign in to continue."}})) << label;

        for (const auto& role : kRoles) {
            // Categories are made afresh so each allowed create succeeds and deletes find none.
            runSql(server, "DELETE FROM categories");
            const auto answer = api.send(route.method, route.path, tokens[role], route.body);
            if (route.allowed.contains(role)) {
                EXPECT_NE(answer.status, 401) << label << " as " << role;
                EXPECT_NE(answer.status, 403) << label << " as " << role << ": " << answer.raw;
            } else {
                EXPECT_EQ(answer.status, 403) << label << " as " << role;
                EXPECT_EQ(answer.body, Json({{"error", "You don't have permission to do that."}}))
                    << label << " as " << role;
            }
        }
    }
}

TEST(AccessTable, OpenRoutesNeedNoSignInAndSetupIsClosedOnceAnAccountExists) {
    TestServer server;
    Api api(server);
    EXPECT_EQ(api.get("/health").status, 200);
    EXPECT_EQ(api.get("/api/setup/status").status, 200);
    // No account exists yet, so these credentials fail; this 401 comes from the login itself, not
    // from a missing token.
    EXPECT_EQ(api.post("/api/auth/login", {{"email", "a@b"}, {"password", "x"}}).status, 401);
    // Guarded by a sync key instead; a service without one receives nothing.
    EXPECT_EQ(api.postBytes("/api/sync/upload", "x").status, 404);
    // Setup answers 201 inside this call; posted again it must give 409, with the owner's token
    // and also without one, where a guarded route would give 401.
    const std::string owner = setUpAndSignIn(api);
    EXPECT_EQ(api.post("/api/setup", ownerSetup(), owner).status, 409);
    EXPECT_EQ(api.post("/api/setup", ownerSetup()).status, 409);
}

/*
 * Pins down the HTTP requests ApiClient sends, by pointing it at a FakeService that records them
 * and plays scripted answers. One table covers the operations with a fixed request: each is
 * called, fails with the 404 of an unscripted route, and has its recorded method, target, body and
 * token compared. The operations with optional query parameters, and the barcode lookup that
 * treats 404 as a result, need scripted routes and have tests of their own. Targets are compared
 * in raw form, so escaping mistakes show up.
 */
#include "api/api_client.h"
#include "api/api_exception.h"
#include "core_await.h"
#include "support/fake_service.h"

#include <QtTest>
#include <functional>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

// The service works with std::string and the client with QString, so texts that pass between them,
// such as the base URL, are converted here.
QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

/// One operation and the request it must send.
struct Expected {
    // Used only in failure messages, to tell which table entry broke.
    const char* name;
    // Holds the call rather than a started task, so nothing is sent until the loop reaches the
    // entry and has cleared the earlier requests.
    std::function<QCoro::Task<Json>(ApiClient&)> call;
    std::string method;
    std::string target; // raw path and query, as sent
    std::string body;   // "" for none
};

} // namespace

class EndpointsTest : public QObject {
    Q_OBJECT

private slots:
    // Covers operations whose request does not depend on which optional arguments are filled in. A
    // new operation of that kind needs just one more table entry.
    void everyOperationSendsItsRequest();
    // Supplies the rows for the slot of the same name without "_data"; Qt Test links the two by
    // name alone.
    void optionalQueryParametersOnlyWhenNonEmpty_data();
    void optionalQueryParametersOnlyWhenNonEmpty();
    // Kept apart from the table because this lookup swallows the 404 that the table's loop expects
    // as an error.
    void lookupBarcodeTurnsOnly404IntoNotFound();
};

void EndpointsTest::everyOperationSendsItsRequest() {
    FakeService fake; // unscripted routes answer 404: each call fails after sending
    // The token given here must come back in the Authorization header of every request in the
    // table, login and setupStatus included.
    ApiClient client("tok", "till-100000", toQ(fake.baseUrl()));
    // "b" stands before "a" on purpose: the body must go out in the order it was built, while a
    // JSON type that sorts its keys would send {"a":1,"b":2}.
    const Json body = Json::parse(R"({"b":2,"a":1})");
    const std::string sent = R"({"b":2,"a":1})";
    // Ids are sent as one path segment: "a/b c" can never reach another route.
    const QString id = "a/b c";
    // The slash becomes %2F and the blank %20. Left as it is, the slash would split the id into
    // two path segments, so "/api/rooms/a/b c" would name a different route.
    const std::string seg = "a%2Fb%20c";

    // Entries that need the shared body or id capture them by reference, which works because both
    // outlive the table. Some entries check more than a route: the quotes in the login password
    // must be escaped in the JSON, analyticsProducts called without arguments must ask for 30
    // days, and listShifts must leave out its empty second date. The keys passed to createSale and
    // createReturn are expected neither in the target nor in the body.
    const std::vector<Expected> table = {
        {"setupStatus", [](ApiClient& c) { return c.setupStatus(); }, "GET", "/api/setup/status",
         ""},
        {"runSetup", [&](ApiClient& c) { return c.runSetup(body); }, "POST", "/api/setup", sent},
        {"login", [](ApiClient& c) { return c.login("a@b.c", "pw \"1\""); }, "POST",
         "/api/auth/login", R"({"email":"a@b.c","password":"pw \"1\""})"},
        {"me", [](ApiClient& c) { return c.me(); }, "GET", "/api/auth/me", ""},
        {"logout", [](ApiClient& c) { return c.logout(); }, "POST", "/api/auth/logout", ""},
        {"superAdminPresence", [](ApiClient& c) { return c.superAdminPresence(); }, "GET",
         "/api/auth/superadmin-presence", ""},
        {"getSettings", [](ApiClient& c) { return c.getSettings(); }, "GET", "/api/settings", ""},
        {"updateSettings", [&](ApiClient& c) { return c.updateSettings(body); }, "PUT",
         "/api/settings", sent},
        {"syncNow", [](ApiClient& c) { return c.syncNow(); }, "POST", "/api/settings/sync-now", ""},
        {"listCategories", [](ApiClient& c) { return c.listCategories(); }, "GET",
         "/api/categories", ""},
        {"createCategory", [](ApiClient& c) { return c.createCategory("Drinks"); }, "POST",
         "/api/categories", R"({"name":"Drinks"})"},
        {"deleteCategory", [&](ApiClient& c) { return c.deleteCategory(id); }, "DELETE",
         "/api/categories/" + seg, ""},
        {"listProducts", [](ApiClient& c) { return c.listProducts(); }, "GET", "/api/products", ""},
        {"reportMissingProduct", [](ApiClient& c) { return c.reportMissingProduct("0123"); },
         "POST", "/api/products/report-missing", R"({"barcode":"0123"})"},
        {"createProduct", [&](ApiClient& c) { return c.createProduct(body); }, "POST",
         "/api/products", sent},
        {"updateProduct", [&](ApiClient& c) { return c.updateProduct(id, body); }, "PUT",
         "/api/products/" + seg, sent},
        {"deleteProduct", [&](ApiClient& c) { return c.deleteProduct(id); }, "DELETE",
         "/api/products/" + seg, ""},
        {"lowStockProducts", [](ApiClient& c) { return c.lowStockProducts(); }, "GET",
         "/api/products/low-stock", ""},
        {"listVendors", [](ApiClient& c) { return c.listVendors(); }, "GET", "/api/vendors", ""},
        {"createVendor", [&](ApiClient& c) { return c.createVendor(body); }, "POST", "/api/vendors",
         sent},
        {"deleteVendor", [&](ApiClient& c) { return c.deleteVendor(id); }, "DELETE",
         "/api/vendors/" + seg, ""},
        {"listDiscounts", [](ApiClient& c) { return c.listDiscounts(); }, "GET", "/api/discounts",
         ""},
        {"createDiscount", [&](ApiClient& c) { return c.createDiscount(body); }, "POST",
         "/api/discounts", sent},
        {"updateDiscount", [&](ApiClient& c) { return c.updateDiscount(id, body); }, "PUT",
         "/api/discounts/" + seg, sent},
        {"deleteDiscount", [&](ApiClient& c) { return c.deleteDiscount(id); }, "DELETE",
         "/api/discounts/" + seg, ""},
        {"createSale", [&](ApiClient& c) { return c.createSale(body, "key-1"); }, "POST",
         "/api/sales", sent},
        {"holdSale", [&](ApiClient& c) { return c.holdSale(body); }, "POST", "/api/held-sales",
         sent},
        {"listHeldSales", [](ApiClient& c) { return c.listHeldSales(); }, "GET", "/api/held-sales",
         ""},
        {"discardHeldSale", [&](ApiClient& c) { return c.discardHeldSale(id); }, "DELETE",
         "/api/held-sales/" + seg, ""},
        {"listPrinters", [](ApiClient& c) { return c.listPrinters(); }, "GET", "/api/printers", ""},
        {"createPrinter", [&](ApiClient& c) { return c.createPrinter(body); }, "POST",
         "/api/printers", sent},
        {"updatePrinter", [&](ApiClient& c) { return c.updatePrinter(id, body); }, "PUT",
         "/api/printers/" + seg, sent},
        {"deletePrinter", [&](ApiClient& c) { return c.deletePrinter(id); }, "DELETE",
         "/api/printers/" + seg, ""},
        {"testPrinter", [&](ApiClient& c) { return c.testPrinter(id); }, "POST",
         "/api/printers/" + seg + "/test", ""},
        {"zReport", [](ApiClient& c) { return c.zReport(); }, "GET", "/api/sales/z-report", ""},
        {"voidSale", [&](ApiClient& c) { return c.voidSale(id); }, "POST",
         "/api/sales/" + seg + "/void", ""},
        {"createReturn", [&](ApiClient& c) { return c.createReturn(id, body, "key-2"); }, "POST",
         "/api/sales/" + seg + "/returns", sent},
        {"reprintSale", [&](ApiClient& c) { return c.reprintSale(id); }, "POST",
         "/api/sales/" + seg + "/reprint", ""},
        {"analyticsOverview", [](ApiClient& c) { return c.analyticsOverview(); }, "GET",
         "/api/analytics/overview", ""},
        {"analyticsProducts", [](ApiClient& c) { return c.analyticsProducts(); }, "GET",
         "/api/analytics/products?days=30", ""},
        {"listStaff", [](ApiClient& c) { return c.listStaff(); }, "GET", "/api/staff", ""},
        {"createStaff", [&](ApiClient& c) { return c.createStaff(body); }, "POST", "/api/staff",
         sent},
        {"updateStaff", [&](ApiClient& c) { return c.updateStaff(id, body); }, "PUT",
         "/api/staff/" + seg, sent},
        {"deleteStaff", [&](ApiClient& c) { return c.deleteStaff(id); }, "DELETE",
         "/api/staff/" + seg, ""},
        {"getStaffProfile", [&](ApiClient& c) { return c.getStaffProfile(id); }, "GET",
         "/api/payroll/profile/" + seg, ""},
        {"updateStaffProfile", [&](ApiClient& c) { return c.updateStaffProfile(id, body); }, "PUT",
         "/api/payroll/profile/" + seg, sent},
        {"listStaffPayments", [&](ApiClient& c) { return c.listStaffPayments(id); }, "GET",
         "/api/payroll/payments/" + seg, ""},
        {"recordStaffPayment", [&](ApiClient& c) { return c.recordStaffPayment(body); }, "POST",
         "/api/payroll/payments", sent},
        {"getAttendancePolicy", [](ApiClient& c) { return c.getAttendancePolicy(); }, "GET",
         "/api/attendance/policy", ""},
        {"updateAttendancePolicy", [&](ApiClient& c) { return c.updateAttendancePolicy(body); },
         "PUT", "/api/attendance/policy", sent},
        {"listAttendance", [](ApiClient& c) { return c.listAttendance(); }, "GET",
         "/api/attendance", ""},
        {"attendanceReport", [](ApiClient& c) { return c.attendanceReport("2026-03"); }, "GET",
         "/api/attendance/report?month=2026-03", ""},
        {"scanAttendance", [](ApiClient& c) { return c.scanAttendance("ST-0042"); }, "POST",
         "/api/attendance/scan", R"({"staffCode":"ST-0042"})"},
        {"listRooms", [](ApiClient& c) { return c.listRooms(); }, "GET", "/api/rooms", ""},
        {"createRoom", [&](ApiClient& c) { return c.createRoom(body); }, "POST", "/api/rooms",
         sent},
        {"updateRoom", [&](ApiClient& c) { return c.updateRoom(id, body); }, "PUT",
         "/api/rooms/" + seg, sent},
        {"setRoomStatus", [&](ApiClient& c) { return c.setRoomStatus(id, "MAINTENANCE"); }, "POST",
         "/api/rooms/" + seg + "/status", R"({"status":"MAINTENANCE"})"},
        {"deleteRoom", [&](ApiClient& c) { return c.deleteRoom(id); }, "DELETE",
         "/api/rooms/" + seg, ""},
        {"listReservations", [](ApiClient& c) { return c.listReservations(); }, "GET",
         "/api/reservations", ""},
        {"createReservation", [&](ApiClient& c) { return c.createReservation(body); }, "POST",
         "/api/reservations", sent},
        {"checkInReservation", [&](ApiClient& c) { return c.checkInReservation(id); }, "POST",
         "/api/reservations/" + seg + "/check-in", ""},
        {"checkOutReservation", [&](ApiClient& c) { return c.checkOutReservation(id); }, "POST",
         "/api/reservations/" + seg + "/check-out", ""},
        {"cancelReservation", [&](ApiClient& c) { return c.cancelReservation(id); }, "POST",
         "/api/reservations/" + seg + "/cancel", ""},
        {"openShift", [&](ApiClient& c) { return c.openShift(body); }, "POST", "/api/shifts", sent},
        {"currentShift", [](ApiClient& c) { return c.currentShift(); }, "GET",
         "/api/shifts/current", ""},
        {"listShifts", [](ApiClient& c) { return c.listShifts("2027-01-01", ""); }, "GET",
         "/api/shifts?from=2027-01-01", ""},
        {"moveShiftCash", [&](ApiClient& c) { return c.moveShiftCash(id, body); }, "POST",
         "/api/shifts/" + seg + "/cash", sent},
        {"closeShift", [&](ApiClient& c) { return c.closeShift(id, body); }, "POST",
         "/api/shifts/" + seg + "/close", sent},
    };

    // QVERIFY2 leaves the test function on failure, so the first entry that does not match ends
    // the run and the ones after it are not tried.
    for (const Expected& expected : table) {
        // Without this, an operation that sent nothing could be judged by the request of the entry
        // before it.
        fake.clearRequests();
        // The 404 is expected and proves that the request reached the service, since a failed
        // connection would bring no such status. The pointer-like result is tested first because a
        // call that succeeds leaves no error to read.
        const auto error = awaitError<ApiException>(expected.call(client));
        QVERIFY2(error && error->statusCode() == 404, expected.name);
        const RecordedRequest request = fake.lastRequest();
        QVERIFY2(request.method == expected.method, expected.name);
        // The target holds path and query exactly as sent, so an id that was escaped twice or not
        // at all fails here. The message shows what was sent instead.
        QVERIFY2(request.target == expected.target,
                 qPrintable(QString("%1 sent %2").arg(expected.name, toQ(request.target))));
        // An entry with "" demands an empty body, so an operation without data must not send "{}"
        // or "null" either.
        QVERIFY2(request.body == expected.body,
                 qPrintable(QString("%1 sent %2").arg(expected.name, toQ(request.body))));
        QVERIFY2(request.header("Authorization") == "Bearer tok", expected.name);
    }
}

// Each row names an operation, its two arguments and the exact target they must produce. An empty
// argument must vanish together with its key, its "=" and its separator.
void EndpointsTest::optionalQueryParametersOnlyWhenNonEmpty_data() {
    QTest::addColumn<QString>("operation");
    // The meaning of the two arguments depends on the operation: action and actor name for
    // activityLog, first and last day for listSales.
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("target");

    // With both arguments empty, not even the "?" may remain.
    QTest::newRow("activity: none") << "activityLog"
                                    << ""
                                    << ""
                                    << "/api/activity-log";
    QTest::newRow("activity: action only") << "activityLog"
                                           << "SALE_CREATED"
                                           << ""
                                           << "/api/activity-log?action=SALE_CREATED";
    // The arguments come as action, then actor, but the query has them the other way round. The
    // blank in the name must be sent as %20.
    QTest::newRow("activity: both, actor first")
        << "activityLog"
        << "LOGIN"
        << "Ada Obi"
        << "/api/activity-log?actorName=Ada%20Obi&action=LOGIN";
    QTest::newRow("sales: none") << "listSales"
                                 << ""
                                 << ""
                                 << "/api/sales";
    QTest::newRow("sales: from only") << "listSales"
                                      << "2026-01-01"
                                      << ""
                                      << "/api/sales?from=2026-01-01";
    // Here the first parameter is missing, so the second must follow the "?" directly, without a
    // leading "&".
    QTest::newRow("sales: to only") << "listSales"
                                    << ""
                                    << "2026-01-31"
                                    << "/api/sales?to=2026-01-31";
    QTest::newRow("sales: both") << "listSales"
                                 << "2026-01-01"
                                 << "2026-01-31"
                                 << "/api/sales?from=2026-01-01&to=2026-01-31";
}

void EndpointsTest::optionalQueryParametersOnlyWhenNonEmpty() {
    QFETCH(QString, operation);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, target);

    FakeService fake;
    // Scripted by path alone, these routes also answer requests that carry a query, so one entry
    // per operation serves all the rows. Without them the calls would end in a 404 error.
    fake.on("GET", "/api/activity-log", 200, R"({"logs":[]})");
    fake.on("GET", "/api/sales", 200, R"({"sales":[]})");
    ApiClient client("tok", "till-100000", toQ(fake.baseUrl()));
    // Only the chosen branch is evaluated, so exactly one request is sent. Every operation name
    // other than "activityLog" leads to listSales, so a further operation needs a branch of its
    // own.
    awaitTask(operation == "activityLog" ? client.activityLog(first, second)
                                         : client.listSales(first, second));
    // Compares the whole target, which checks the order of the parameters and their escaping as
    // well as their presence.
    QCOMPARE(toQ(fake.lastRequest().target), target);
}

void EndpointsTest::lookupBarcodeTurnsOnly404IntoNotFound() {
    FakeService fake;
    // The route is scripted with the plain barcode although the client sends it escaped, so the
    // fake service matches on the decoded path. The slash and the blank are there to test that
    // escaping.
    fake.on("GET", "/api/products/barcode/12/34 5", 404, R"({"error":"Not found"})");
    fake.on("GET", "/api/products/barcode/777", 200,
            R"({"found":true,"product":{"id":"p1","name":"Malt"}})");
    // The barcode 500 merely mirrors the status it is answered with. This route shows that a
    // failure other than 404 still reaches the caller.
    fake.on("GET", "/api/products/barcode/500", 500, R"({"error":"Database is busy."})");
    // Built without a token, unlike the clients in the other tests, so the lookup must also work
    // when nobody is signed in.
    ApiClient client(std::nullopt, "till-100000", toQ(fake.baseUrl()));

    // The answer is made by the client and not copied from the service, whose body was
    // {"error":"Not found"}. It carries the barcode as the caller gave it, while the target
    // checked below has 12%2F34%205.
    const Json missing = awaitTask(client.lookupBarcode("12/34 5"));
    QCOMPARE(missing, Json::parse(R"({"found":false,"barcode":"12/34 5"})"));
    QCOMPARE(fake.lastRequest().target, std::string("/api/products/barcode/12%2F34%205"));

    // A 200 answer is passed on with its product, so callers can tell both outcomes apart by
    // "found" without catching an exception.
    const Json found = awaitTask(client.lookupBarcode("777"));
    QCOMPARE(found.at("product").at("id"), Json("p1"));

    // Were this turned into "not found" as well, a busy database would look like an unknown
    // product. The exception must keep the service's own text, taken from the "error" field, and
    // the status.
    const auto error = awaitError<ApiException>(client.lookupBarcode("500"));
    QVERIFY(error);
    QCOMPARE(error->message(), QString("Database is busy."));
    QCOMPARE(error->statusCode(), std::optional<int>(500));
}

// Runs on a QCoreApplication: the requests need an event loop but no widgets, so the test works
// without a display. The moc file follows because the Q_OBJECT class is defined in this source
// file.
QTEST_GUILESS_MAIN(EndpointsTest)
#include "test_endpoints.moc"

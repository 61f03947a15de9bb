// Stock movements: every change of a product's stock (sales, voids, returns, deliveries, counts,
// edits, imports) writes one, so that stock is the sum of its movements; `verify-stock` checks
// that and names the first product that differs. Deliveries and counts, and what they refuse.

#include "sales_fixture.h"
#include "server_process.h"
#include "support/temp_dir.h"

#include <tuple>

using namespace brisklane::testing;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

Outcome runCommand(const TestServer& server, const std::vector<std::string>& args) {
    TempDir dir;
    ServerProcess process(args, {"DATABASE_URL=" + server.databaseUrl()}, dir / "output.log");
    const int exitCode = process.wait();
    return {exitCode, process.output()};
}

double movementSum(const TestServer& server, const std::string& productId) {
    const auto sql = brisklane::server::db::openSession(server.databaseUrl());
    double sum = 0;
    *sql << "SELECT COALESCE(SUM(change_qty), 0) FROM stock_movements WHERE product_id = :p",
        soci::use(productId), soci::into(sum);
    return sum;
}

// The line of a delivery or count about the product.
Json itemOf(const Json& record, const std::string& productId) {
    for (const auto& item : record["items"])
        if (item["productId"] == productId)
            return item;
    return Json();
}

struct Shop {
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    std::string createProduct(const std::string& name, double stock, bool unlimited = false) {
        const auto answer = api.post("/api/products",
                                     {{"barcode", "B-" + name},
                                      {"name", name},
                                      {"sellingPrice", 100},
                                      {"stockQty", stock},
                                      {"unlimitedStock", unlimited}},
                                     owner);
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["product"]["id"];
    }
    std::string sell(const std::vector<std::pair<std::string, int>>& lines) {
        const auto answer = api.post("/api/sales", cartBody(lines), owner);
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["receipt"]["id"];
    }
    Json movements(const std::string& productId) {
        const auto answer = api.get("/api/products/" + productId + "/movements", owner);
        EXPECT_EQ(answer.status, 200) << answer.raw;
        return answer.body["movements"];
    }
};

} // namespace

TEST(StockMovements, AMixedRunKeepsEveryStockTheSumOfItsMovementsUntilARowIsChangedBehindIt) {
    Shop shop;
    const std::string cola = shop.createProduct("Cola", 10);
    const std::string bread = shop.createProduct("Bread", 4);
    const std::string water = shop.createProduct("Water", 0, true);

    const std::string voided = shop.sell({{cola, 3}, {bread, 1}, {water, 2}});
    ASSERT_EQ(shop.api.post("/api/sales/" + voided + "/void", Json::object(), shop.owner).status,
              200);
    const std::string sold = shop.sell({{cola, 2}, {bread, 2}});
    const auto returned =
        shop.api.post("/api/sales/" + sold + "/returns",
                      {{"items",
                        {{{"productId", cola}, {"quantity", 1}, {"restock", true}},
                         {{"productId", bread}, {"quantity", 1}, {"restock", false}}}},
                       {"reason", "CHANGED_MIND"},
                       {"note", nullptr},
                       {"refundMethod", "CASH"}},
                      shop.owner);
    ASSERT_EQ(returned.status, 201) << returned.raw;
    const auto delivery =
        shop.api.post("/api/stock/deliveries",
                      {{"vendorId", nullptr},
                       {"items",
                        {{{"productId", cola}, {"quantity", 12}, {"costPrice", 55.5}},
                         {{"productId", bread}, {"quantity", 6}, {"costPrice", nullptr}}}},
                       {"note", "Tuesday van"}},
                      shop.owner);
    ASSERT_EQ(delivery.status, 201) << delivery.raw;
    EXPECT_EQ(itemOf(delivery.body["delivery"], cola)["stockAfter"], 21);
    const auto count = shop.api.post(
        "/api/stock/counts",
        {{"items",
          {{{"productId", cola}, {"countedQty", 20}}, {{"productId", bread}, {"countedQty", 8}}}},
         {"note", nullptr}},
        shop.owner);
    ASSERT_EQ(count.status, 201) << count.raw;
    EXPECT_EQ(itemOf(count.body["count"], cola)["change"], -1);
    EXPECT_EQ(itemOf(count.body["count"], bread)["change"], 0);
    ASSERT_EQ(shop.api
                  .put("/api/products/" + cola,
                       {{"name", "Cola"}, {"sellingPrice", 100}, {"stockQty", 18}}, shop.owner)
                  .status,
              200);
    const auto imported = shop.api.postBytes(
        "/api/products/import?mode=apply&existing=update",
        "barcode,name,sellingPrice,stockQty\r\nB-Bread,Bread,90,5\r\n", shop.owner);
    ASSERT_EQ(imported.status, 200) << imported.raw;

    EXPECT_EQ(stockOf(shop.server, cola), 18);
    EXPECT_EQ(stockOf(shop.server, bread), 5);
    for (const auto& id : {cola, bread})
        EXPECT_EQ(movementSum(shop.server, id), stockOf(shop.server, id)) << id;

    std::vector<std::tuple<std::string, double, double>> seen;
    for (const auto& m : shop.movements(cola))
        seen.emplace_back(m["kind"], m["change"], m["stockAfter"]);
    const std::vector<std::tuple<std::string, double, double>> expected{
        {"EDIT", -2, 18}, {"COUNT", -1, 20}, {"DELIVERY", 12, 21}, {"RETURN", 1, 9},
        {"SALE", -2, 8},  {"VOID", 3, 10},   {"SALE", -3, 7},      {"EDIT", 10, 10}};
    EXPECT_EQ(seen, expected);
    const Json colaDelivery = shop.movements(cola)[2];
    EXPECT_EQ(colaDelivery["note"], "Tuesday van");
    EXPECT_EQ(colaDelivery["sourceId"], delivery.body["delivery"]["id"]);
    EXPECT_EQ(colaDelivery["actorName"], "Ada Owner");
    EXPECT_TRUE(shop.movements(water).empty());

    const auto intact = runCommand(shop.server, {"verify-stock"});
    EXPECT_EQ(intact.exitCode, 0) << intact.output;
    EXPECT_NE(intact.output.find("2 products checked"), std::string::npos) << intact.output;

    runSql(shop.server, "UPDATE products SET stock_qty = 7 WHERE id = '" + bread + "'");
    const auto broken = runCommand(shop.server, {"verify-stock"});
    EXPECT_EQ(broken.exitCode, 1) << broken.output;
    EXPECT_NE(
        broken.output.find("\"Bread\" (id " + bread + ") is 7, but its movements add up to 5"),
        std::string::npos)
        << broken.output;
}

TEST(StockMovements, DeliveriesAndCountsRefuseWhatTheyCannotBookAndChangeNothing) {
    Shop shop;
    const std::string cola = shop.createProduct("Cola", 10);
    const std::string water = shop.createProduct("Water", 0, true);
    struct Case {
        const char* path;
        Json body;
        const char* error;
    };
    const std::vector<Case> cases = {
        {"/api/stock/deliveries",
         {{"items", Json::array()}},
         "List at least one product (\"items\")."},
        {"/api/stock/deliveries",
         {{"items", {{{"productId", cola}, {"quantity", 0}}}}},
         "Each item's quantity (\"quantity\") must be at least 1."},
        {"/api/stock/deliveries",
         {{"items", {{{"productId", cola}, {"quantity", 2}, {"costPrice", -1}}}}},
         nullptr},
        {"/api/stock/deliveries",
         {{"vendorId", "no-such-vendor"}, {"items", {{{"productId", cola}, {"quantity", 2}}}}},
         "The chosen vendor (\"vendorId\") no longer exists."},
        {"/api/stock/deliveries",
         {{"items",
           {{{"productId", cola}, {"quantity", 2}}, {{"productId", "gone"}, {"quantity", 2}}}}},
         "A product in the list (\"productId\") is no longer in the catalogue."},
        {"/api/stock/deliveries",
         {{"items", {{{"productId", water}, {"quantity", 2}}}}},
         "“Water” keeps no count of its stock."},
        {"/api/stock/counts",
         {{"items",
           {{{"productId", cola}, {"countedQty", 3}}, {{"productId", cola}, {"countedQty", 4}}}}},
         "A product is listed twice (\"productId\"); put it on one line."},
        {"/api/stock/counts", {{"items", {{{"productId", cola}, {"countedQty", -1}}}}}, nullptr},
        {"/api/stock/counts", {{"items", {{{"productId", cola}, {"countedQty", "3"}}}}}, nullptr},
        {"/api/stock/counts",
         {{"items", {{{"productId", cola}, {"countedQty", 3}}}}, {"note", 5}},
         nullptr},
    };
    for (const auto& c : cases) {
        const auto answer = shop.api.post(c.path, c.body, shop.owner);
        EXPECT_EQ(answer.status, 400) << c.body.dump() << ": " << answer.raw;
        ASSERT_TRUE(answer.body.contains("error")) << answer.raw;
        if (c.error) {
            EXPECT_EQ(answer.body["error"], c.error) << c.body.dump();
        }
    }
    EXPECT_EQ(stockOf(shop.server, cola), 10);
    EXPECT_EQ(shop.movements(cola).size(), 1u);
    EXPECT_EQ(shop.api.get("/api/products/unknown/movements", shop.owner).status, 404);
}

TEST(StockMovements, AnExistingCatalogueGetsOneOpeningMovementPerProductWhenMigrated) {
    TestServer server;
    Api api(server);
    setUpAndSignIn(api);
    // Products as a database before movements held them, then the movements' migration again.
    const std::string cola =
        addProduct(server, {.name = "Cola", .sellingPrice = 100, .stockQty = 7});
    const std::string tea = addProduct(server, {.name = "Tea", .sellingPrice = 50, .stockQty = 0});
    for (const char* statement :
         {"DROP TABLE stock_movements", "DROP TABLE stock_deliveries", "DROP TABLE stock_counts",
          "DELETE FROM schema_migrations WHERE version = 12"})
        runSql(server, statement);
    const auto migrated = runCommand(server, {"migrate", "deploy"});
    ASSERT_EQ(migrated.exitCode, 0) << migrated.output;

    for (const auto& [id, stock] : {std::pair{cola, 7.0}, std::pair{tea, 0.0}}) {
        EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM stock_movements WHERE product_id = '" + id +
                                      "' AND kind = 'COUNT' AND seq = 1"),
                  1)
            << id;
        EXPECT_EQ(movementSum(server, id), stock) << id;
    }
    EXPECT_EQ(runCommand(server, {"verify-stock"}).exitCode, 0);
}

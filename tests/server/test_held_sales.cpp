// Held sales: parking a cart, listing it with what can still be sold, and discarding it.

#include "common/sale_amounts.h"
#include "hostile_numbers.h"
#include "sales_fixture.h"

#include <regex>

using namespace brisklane::testing;

namespace {

// A cart is posted as a held sale, products are then changed behind it, and the list must reflect
// the products as they are now and not as they were when the cart was held. The tests drive the
// service over HTTP and use SQL to change products, backdate a sale and count rows. The
// environment registered here applies to the whole test program and is what the +01:00 offset in
// the createdAt check relies on. GoogleTest takes ownership of it, so it must not be deleted.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

} // namespace

TEST(HeldSales, ListShowsWhatCanStillBeSoldAndEstimatesItsTotalNow) {
    TestServer server;
    Api api(server);
    const auto owner = setUpAndSignIn(api);
    ASSERT_EQ(api.put("/api/settings", {{"taxRate", 7.5}}, owner).status, 200);
    // The four products cover the cases for availability: enough stock, no stock, deleted later,
    // and a product whose last argument lets it be sold with a stock of 0.
    const auto inStock = addProduct(server, {"Bread", 100, 5});
    const auto soldOut = addProduct(server, {"Milk", 50, 0});
    const auto deleted = addProduct(server, {"Eggs", 30, 10});
    const auto service = addProduct(server, {"Wrap", 20, 0, true});

    Json body = cartBody({{inStock, 2}, {soldOut, 1}, {deleted, 1}, {service, 1}}, "TRANSFER");
    body["discountAmount"] = 10;
    body["consumptionCharge"] = 5;
    // The spaces around the bank and the label are there to show that both are trimmed before they
    // are stored.
    body["transferBank"] = " GTBank ";
    body["label"] = "  Table 4 ";
    const auto held = api.post("/api/held-sales", body, owner);
    ASSERT_EQ(held.status, 201) << held.raw;
    EXPECT_EQ(held.body["heldSale"]["label"], "Table 4");
    EXPECT_EQ(held.body["heldSale"]["transferBank"], "GTBank");
    // Item 2 is Eggs, which still exists at this point. It turns unavailable in the list below
    // only because its product is deleted in between.
    EXPECT_EQ(held.body["heldSale"]["items"][2]["available"], true);
    EXPECT_EQ(stockOf(server, inStock), 5); // holding takes no stock

    // Removes the product but not the held line, so the list must still show that line, with an
    // empty name and marked unavailable.
    runSql(server, "DELETE FROM products WHERE id = 'p-Eggs'");
    // Changes the price after the hold. The estimate's goods then come to 2 × 110 for Bread plus
    // 20 for Wrap = 240; the price at the time of holding would give 220. Milk and Eggs add
    // nothing, as neither can be sold.
    runSql(server, "UPDATE products SET selling_price = 110 WHERE id = 'p-Bread'");
    const auto list = api.get("/api/held-sales", owner);
    ASSERT_EQ(list.status, 200) << list.raw;
    ASSERT_EQ(list.body["heldSales"].size(), 1u);
    const auto& h = list.body["heldSales"][0];
    EXPECT_EQ(h["id"], held.body["heldSale"]["id"]);
    // The array is compared as a whole, so the lines must also keep the order in which the cart
    // listed them.
    EXPECT_EQ(h["items"], Json::parse(R"([
        {"productId": "p-Bread", "name": "Bread", "quantity": 2, "available": true},
        {"productId": "p-Milk", "name": "Milk", "quantity": 1, "available": false},
        {"productId": "p-Eggs", "name": "", "quantity": 1, "available": false},
        {"productId": "p-Wrap", "name": "Wrap", "quantity": 1, "available": true}])"));
    // Today's prices of the available lines, the held discount and charge, today's tax rate.
    EXPECT_EQ(h["estimatedTotal"].get<double>(),
              brisklane::computeSaleAmounts(2 * 110 + 20, 10, 7.5, 5).total);
    EXPECT_EQ(h["createdByName"], "Ada Owner");
    EXPECT_EQ(h["discountAmount"], 10.0);
    EXPECT_EQ(h["consumptionCharge"], 5.0);
    EXPECT_EQ(h["paymentMethod"], "TRANSFER");
    EXPECT_TRUE(std::regex_match(h["createdAt"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+01:00)")))
        << h["createdAt"];
}

TEST(HeldSales, NewestFirstRefusalsAndDiscard) {
    TestServer server;
    Api api(server);
    const auto owner = setUpAndSignIn(api);
    const auto clerk = addAccount(server, "FRONT_DESK", "desk@shop.test");
    const auto product = addProduct(server, {"Tea", 3});

    const auto older = api.post("/api/held-sales", cartBody({{product, 1}}), owner);
    const auto newer = api.post("/api/held-sales", cartBody({{product, 2}}, "CASH"), clerk);
    ASSERT_EQ(newer.status, 201) << newer.raw;
    // A label and a bank that were not sent come back as null, not as empty strings.
    EXPECT_TRUE(newer.body["heldSale"]["label"].is_null());
    EXPECT_TRUE(newer.body["heldSale"]["transferBank"].is_null());
    // The two sales are created within moments of each other, so the first is moved well into the
    // past to make the newest-first order certain.
    runSql(server, "UPDATE held_sales SET created_at = '2026-01-01T08:00:00.000Z' WHERE id = '" +
                       older.body["heldSale"]["id"].get<std::string>() + "'");
    const auto list = api.get("/api/held-sales", clerk).body["heldSales"];
    ASSERT_EQ(list.size(), 2u);
    // The clerk's list holds the owner's sale as well as their own: held sales are shared between
    // accounts.
    EXPECT_EQ(list[0]["id"], newer.body["heldSale"]["id"]);
    EXPECT_EQ(list[0]["createdByName"], "FRONT_DESK person");

    // Three carts that cannot be held: no lines, an unknown product and a quantity of 0. The count
    // after them shows that none left a row behind.
    const auto empty = api.post("/api/held-sales", cartBody({}), owner);
    EXPECT_EQ(empty.status, 400);
    EXPECT_EQ(empty.body["error"], "Add at least one item to the cart.");
    EXPECT_EQ(api.post("/api/held-sales", cartBody({{"p-unknown", 1}}), owner).status, 400);
    EXPECT_EQ(api.post("/api/held-sales", cartBody({{product, 0}}), owner).status, 400);
    EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM held_sales"), 2);

    const std::string id = older.body["heldSale"]["id"];
    // The clerk discards a sale that the owner held, so discarding is not limited to the person
    // who created it.
    const auto discarded = api.del("/api/held-sales/" + id, clerk);
    EXPECT_EQ(discarded.status, 200);
    EXPECT_EQ(discarded.body, Json({{"ok", true}}));
    // A second discard of the same sale finds nothing and says so with 404, instead of repeating
    // the ok.
    EXPECT_EQ(api.del("/api/held-sales/" + id, clerk).status, 404);
    EXPECT_EQ(api.get("/api/held-sales", owner).body["heldSales"].size(), 1u);
    // Both sales had one line each, so a count of 1 shows that the discarded sale's line went with
    // it and the other was kept.
    EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM held_sale_items"), 1);

    const auto logs = api.get("/api/activity-log?action=HELD_SALE", owner).body["logs"];
    std::vector<std::string> actions;
    for (const auto& entry : logs)
        actions.push_back(entry["action"]);
    // Newest first, and exactly three entries: the refused carts and the repeated discard wrote
    // nothing under this action.
    EXPECT_EQ(actions, (std::vector<std::string>{"HELD_SALE_DISCARD", "HELD_SALE_CREATE",
                                                 "HELD_SALE_CREATE"}));
}

TEST(HeldSales, AnAmountOrACartBeyondItsBoundIsRefusedAndNothingIsHeld) {
    TestServer server;
    Api api(server);
    const auto owner = setUpAndSignIn(api);
    const auto tea = addProduct(server, {"Tea", 3});
    const Json cart = cartBody({{tea, 1}});
    for (const auto& [key, label] :
         {std::pair<std::string, std::string>{"discountAmount", "The discount"},
          {"consumptionCharge", "The consumption charge"}})
        for (const auto& number : hostileAmounts()) {
            const auto answer = api.send("POST", "/api/held-sales", owner,
                                         withNumber(cart, "/" + key, number.text));
            EXPECT_EQ(answer.status, 400) << key << " " << number.text;
            EXPECT_EQ(answer.body, Json({{"error", refusalOf(number, label, key)}}))
                << key << " " << number.text;
        }
    for (const char* quantity : {"0.5", "1000000001", "1e309"})
        EXPECT_EQ(api.send("POST", "/api/held-sales", owner,
                           withNumber(cart, "/items/0/quantity", quantity))
                      .status,
                  400)
            << quantity;
    // A cart that no sale could record is not kept for later either.
    const auto gold = addProduct(server, {"Gold", 1e12, 5});
    const auto tooLarge = api.post("/api/held-sales", cartBody({{gold, 1}, {tea, 1}}), owner);
    EXPECT_EQ(tooLarge.status, 400) << tooLarge.raw;
    EXPECT_EQ(tooLarge.body, Json({{"error", "This sale comes to more than one sale can record: "
                                             "split it into smaller sales."}}));
    EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM held_sales"), 0);
    EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM held_sale_items"), 0);
    EXPECT_EQ(api.post("/api/held-sales", cartBody({{gold, 1}}), owner).status, 201);
}

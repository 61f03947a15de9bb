// The business's limit on the discount a cashier gives by hand: by role, at, just above and far
// above it, for sales made now and sent from an offline queue; automatic rules are not held to
// it; and the log names every discount given by hand and who gave it.

#include "sales/local_time.h"
#include "sales_fixture.h"

#include <chrono>
#include <map>

using namespace brisklane::testing;

namespace {

// Registered while statics initialise, because GoogleTest must know its environments before
// RUN_ALL_TESTS. It takes ownership of the object, so nothing here may delete it.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

// Members are initialised in the order they are declared, and later ones use earlier ones: api
// takes server, owner signs in through api, item is added to server. Keep that order.
struct Shop {
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);
    // Ten of them come to a subtotal of 1000.
    std::string item = addProduct(server, {"Item", 100, 1000});

    void setLimit(double percent) {
        ASSERT_EQ(api.put("/api/settings", {{"maxCashierDiscountPercent", percent}}, owner).status,
                  200);
    }
    // Sells ten of the item, a subtotal of 1000, so a discount of 100 is exactly 10%. The answer
    // is returned unchecked because callers expect refusals as well as sales.
    Answer sell(const std::string& token, double discount) {
        Json body = cartBody({{item, 10}});
        body["discountAmount"] = discount;
        return api.post("/api/sales", body, token);
    }
};

// The tests get a token from addAccount, so the id that "cashierId" needs is looked up in the
// database by e-mail.
std::string accountIdOf(const TestServer& server, const std::string& email) {
    const auto sql = brisklane::server::db::openSession(server.databaseUrl());
    std::string id;
    *sql << "SELECT id FROM accounts WHERE email = :e", soci::use(email), soci::into(id);
    return id;
}

} // namespace

TEST(DiscountLimit, CashiersGiveUpToTheLimitAndAdminsAnyDiscount) {
    Shop shop;
    shop.setLimit(10);
    std::map<std::string, std::string> tokens{{"SUPER_ADMIN", shop.owner}};
    for (const char* role : {"ADMIN", "SUPERVISOR", "FRONT_DESK"})
        tokens[role] = addAccount(shop.server, role, std::string(role) + "@shop.test");
    struct Case {
        const char* role;
        double discount;
        bool allowed;
    };
    // With the limit at 10% of 1000, 100 is just allowed and 100.01 just refused for both cashier
    // roles. 1500 is more than the subtotal, which an admin may still give.
    const std::vector<Case> cases = {
        {"FRONT_DESK", 100, true}, {"FRONT_DESK", 100.01, false}, {"FRONT_DESK", 900, false},
        {"SUPERVISOR", 100, true}, {"SUPERVISOR", 100.01, false}, {"SUPERVISOR", 1500, false},
        {"ADMIN", 100.01, true},   {"ADMIN", 1500, true},         {"SUPER_ADMIN", 900, true},
    };
    // Counts the allowed cases, five of the nine, so the checks after the loop keep up when the
    // table changes.
    int recorded = 0;
    for (const auto& c : cases) {
        const auto answer = shop.sell(tokens[c.role], c.discount);
        if (c.allowed) {
            EXPECT_EQ(answer.status, 201) << c.role << " " << c.discount << ": " << answer.raw;
            ++recorded;
        } else {
            EXPECT_EQ(answer.status, 403) << c.role << " " << c.discount;
            EXPECT_EQ(answer.body, Json({{"error", "Discounts above 10% need a manager."}}));
        }
    }
    // A refused sale must leave no row and take no stock: five sales of ten bring the stock from
    // 1000 to 950.
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), recorded);
    EXPECT_EQ(stockOf(shop.server, shop.item), 1000 - 10 * recorded);

    // The sentence says the limit as the setting reads.
    shop.setLimit(12.5);
    // 12.5% of 1000 is 125, so this is at the limit and the next sale is a hundredth above it.
    EXPECT_EQ(shop.sell(tokens["FRONT_DESK"], 125).status, 201);
    EXPECT_EQ(shop.sell(tokens["FRONT_DESK"], 125.01).body,
              Json({{"error", "Discounts above 12.5% need a manager."}}));
    shop.setLimit(0);
    EXPECT_EQ(shop.sell(tokens["FRONT_DESK"], 0.01).body,
              Json({{"error", "Discounts above 0% need a manager."}}));
    EXPECT_EQ(shop.sell(tokens["FRONT_DESK"], 0).status, 201);
    // At 100, as before the limit: even a discount above the subtotal.
    shop.setLimit(100);
    EXPECT_EQ(shop.sell(tokens["FRONT_DESK"], 1500).status, 201);
}

TEST(DiscountLimit, AnAutomaticRuleIsNotHeldToItAndTheLogNamesEachDiscountGivenByHand) {
    Shop shop;
    shop.setLimit(5);
    // 50% of 1000 is 500, ten times what a cashier may give by hand under the 5% limit.
    addRule(shop.server, "Half off", 0, "PERCENT", 50);
    const auto clerk = addAccount(shop.server, "FRONT_DESK", "desk@shop.test");
    const auto ruled = shop.sell(clerk, 0);
    ASSERT_EQ(ruled.status, 201) << ruled.raw;
    EXPECT_EQ(ruled.body["receipt"]["discountAmount"], 500.0);
    // Exactly 5%. The total logged for it below is 950, so a discount given by hand takes the
    // place of the rule instead of adding to it.
    ASSERT_EQ(shop.sell(clerk, 50).status, 201);

    const auto logs = shop.api.get("/api/activity-log?action=SALE_CREATE", shop.owner).body["logs"];
    // The newest entry comes first: index 0 is the sale discounted by hand, index 1 the one under
    // the rule, whose entry names no discount.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["metadata"], "950.00 CARD, discount 50.00 by FRONT_DESK person");
    EXPECT_EQ(logs[1]["metadata"], "500.00 CARD");
}

TEST(DiscountLimit, AQueuedOfflineSaleIsHeldToTheLimitOfTheCashierWhoMadeIt) {
    Shop shop;
    shop.setLimit(10);
    const auto clerk = addAccount(shop.server, "FRONT_DESK", "desk@shop.test");
    addAccount(shop.server, "DATA_ENTRY", "data@shop.test");
    const std::time_t soldAt =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()) - 600;
    // Ten at 100 come to 1000, so 150 is 15%. A null rule leaves the discount as one given by
    // hand; a name marks it as a rule's.
    const auto queued = [&](double discount, const Json& rule) {
        return Json{{"items", {{{"productId", shop.item}, {"quantity", 10}, {"unitPrice", 100}}}},
                    {"discountAmount", discount},
                    {"consumptionCharge", 0},
                    {"paymentMethod", "CARD"},
                    {"offline", true},
                    {"soldAt", brisklane::server::sales::localIsoTime(soldAt)},
                    {"taxRate", 0},
                    {"appliedDiscountRule", rule}};
    };
    const auto above = shop.api.post("/api/sales", queued(150, nullptr), clerk);
    EXPECT_EQ(above.status, 403);
    EXPECT_EQ(above.body, Json({{"error", "Discounts above 10% need a manager."}}));
    // A rule the till chose is no discount given by hand.
    EXPECT_EQ(shop.api.post("/api/sales", queued(150, "Weekend"), clerk).status, 201);
    // Sent by an admin for the clerk who made it: the clerk's limit holds.
    Json forData = queued(150, nullptr);
    // The owner sends this one and is not held to the limit themselves, so the 403 shows that the
    // limit follows "cashierId" and not the token.
    forData["cashierId"] = accountIdOf(shop.server, "data@shop.test");
    EXPECT_EQ(shop.api.post("/api/sales", forData, shop.owner).status, 403);
    forData["discountAmount"] = 100;
    ASSERT_EQ(shop.api.post("/api/sales", forData, shop.owner).status, 201);
    const auto logs =
        shop.api.get("/api/activity-log?action=SALE_OFFLINE", shop.owner).body["logs"];
    ASSERT_EQ(logs.size(), 2u);
    const std::string text = logs[0]["metadata"];
    EXPECT_NE(text.find("900.00 CARD, discount 100.00 by DATA_ENTRY person"), std::string::npos)
        << text;
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), 2);
}

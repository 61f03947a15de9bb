// Recording sales: the amounts, the automatic discount rules, stock, refusals, idempotent
// creates, the receipt, the sales list, voids and the Z report.

#include "common/sale_amounts.h"
#include "hostile_numbers.h"
#include "sales/local_time.h"
#include "sales_fixture.h"

#include <regex>
#include <thread>

using namespace brisklane::testing;

namespace {

// Each test builds its own server and signed-in owner, drives it through the HTTP API, and then
// checks the answer against what the database, the stock and the activity log hold. That second
// look matters most after a refusal, where an error status alone would not show that nothing was
// written. The environment registered here puts the whole process in a zone one hour ahead of UTC,
// and the tests on receipt times and day filters count on that hour. The one test that switches
// zones must therefore set it back. Tests with several threads join them all before reading any
// result.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

// The owner of a fresh business, signed in.
struct Shop {
    // The order of these three members matters: each initializer uses the one above it, so the
    // server must exist before the client, and the client before the sign-in that yields the
    // token.
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    // An ASSERT needs a function returning void, and on failure it leaves this helper only. The
    // calling test runs on with the old rate.
    void setTaxRate(double rate) {
        ASSERT_EQ(api.put("/api/settings", {{"taxRate", rate}}, owner).status, 200);
    }
    Answer sell(const Json& body) { return api.post("/api/sales", body, owner); }
    // The action goes into the query string as it is, without escaping, so pass plain names such
    // as SALE_VOID.
    Json activity(const std::string& action) {
        return api.get("/api/activity-log?action=" + action, owner).body["logs"];
    }
};

// A create with an Idempotency-Key header.
Answer postWithKey(const TestServer& server, const std::string& token, const Json& body,
                   const std::string& key) {
    // A new client is made for each call, so threads that call this at the same moment share the
    // server but no client object.
    return Api(server).postWithKey("/api/sales", body, token, key);
}

} // namespace

// Two checks work together here. Comparing with computeSaleAmounts shows that the server and the
// shared function agree to the last bit, and the hand-worked figures show that the function itself
// is right. Without the second, a mistake in the shared arithmetic would pass unnoticed.
TEST(Sales, RecordedAmountsAreTheSharedArithmeticOfTheCart) {
    struct Case {
        const char* label;
        std::vector<std::pair<double, int>> lines; // price, quantity
        double discount, taxRate, charge;
        double expectedTax, expectedTotal;
    };
    // In the first case 2000 - 150 = 1850, 7.5% of it is 138.75, and the total is 1988.75. In the
    // second, 7.5% of 7 is 0.525, which must become 0.53. In the third, a discount of 80 on 50
    // leaves nothing to tax, so the charge of 10 is the total. In the last, 37.80 - 2.25 = 35.55,
    // taxed at 5% gives 1.7775, so 1.78, and the untaxed charge of 25.50 brings it to 62.83.
    const std::vector<Case> cases = {
        {"worked example", {{1000, 2}}, 150, 7.5, 0, 138.75, 1988.75},
        {"half away from zero", {{7, 1}}, 0, 7.5, 0, 0.53, 7.53},
        {"discount above the subtotal", {{30, 1}, {20, 1}}, 80, 7.5, 10, 0, 10},
        {"consumption charge", {{12.5, 3}, {0.1, 3}}, 2.25, 5, 25.5, 1.78, 62.83},
    };
    Shop shop;
    // The counter runs on across the cases because they share one shop: every product gets a name
    // of its own, and product ids are built from names, as "p-Mug" for "Mug" in the receipt test.
    int n = 0;
    for (const auto& c : cases) {
        shop.setTaxRate(c.taxRate);
        std::vector<std::pair<std::string, int>> lines;
        double subtotal = 0;
        for (const auto& [price, quantity] : c.lines) {
            lines.emplace_back(addProduct(shop.server, {"item" + std::to_string(n++), price}),
                               quantity);
            // The sum stays unrounded, as 0.1 × 3 is not exactly 0.3 in binary. Any rounding is
            // left to computeSaleAmounts, whose subtotal the receipt must equal.
            subtotal += price * quantity;
        }
        Json body = cartBody(lines);
        body["discountAmount"] = c.discount;
        body["consumptionCharge"] = c.charge;
        const auto answer = shop.sell(body);
        ASSERT_EQ(answer.status, 201) << c.label << ": " << answer.raw;
        const auto& receipt = answer.body["receipt"];
        const auto expected =
            brisklane::computeSaleAmounts(subtotal, c.discount, c.taxRate, c.charge);
        EXPECT_EQ(receipt["subtotal"].get<double>(), expected.subtotal) << c.label;
        EXPECT_EQ(receipt["taxAmount"].get<double>(), expected.taxAmount) << c.label;
        EXPECT_EQ(receipt["total"].get<double>(), expected.total) << c.label;
        EXPECT_EQ(receipt["consumptionCharge"].get<double>(), c.charge) << c.label;
        // The receipt shows the discount really given, not the one asked for: 80 entered on a
        // subtotal of 50 is recorded as 50.
        EXPECT_EQ(receipt["discountAmount"].get<double>(), std::min(c.discount, subtotal))
            << c.label;
        EXPECT_DOUBLE_EQ(receipt["taxAmount"].get<double>(), c.expectedTax) << c.label;
        EXPECT_DOUBLE_EQ(receipt["total"].get<double>(), c.expectedTotal) << c.label;
        // This shop has no discount rules, so none may be named, even where the cashier entered a
        // discount.
        EXPECT_TRUE(answer.body["appliedDiscountRule"].is_null()) << c.label;
    }
}

TEST(Sales, TheBestQualifyingActiveRuleGivesTheDiscountUnlessTheCashierEnteredOne) {
    struct Rule {
        const char* name;
        double minAmount;
        const char* type;
        double value;
        bool active;
    };
    struct Case {
        const char* label;
        std::vector<Rule> rules;
        double cashierDiscount;
        double expectedDiscount;
        const char* expectedRule; // null: none
    };
    // Every cart is 4 × 100 = 400, without tax.
    const std::vector<Case> cases = {
        {"the larger of two qualifying wins",
         {{"Ten off", 100, "FLAT", 10, true}, {"Five percent", 100, "PERCENT", 5, true}},
         0,
         20,
         "Five percent"},
        {"an inactive rule is ignored",
         {{"Old", 0, "FLAT", 100, false}, {"Small", 0, "FLAT", 10, true}},
         0,
         10,
         "Small"},
        {"a minimum above the subtotal is ignored",
         {{"Big spender", 1000, "FLAT", 50, true}},
         0,
         0,
         nullptr},
        {"a cashier discount turns the rules off",
         {{"Ten off", 0, "FLAT", 10, true}},
         5,
         5,
         nullptr},
        {"a flat rule above the subtotal is capped",
         {{"Huge", 0, "FLAT", 500, true}},
         0,
         400,
         "Huge"},
    };
    Shop shop;
    // One product serves all the cases. They take 5 × 4 = 20 units, far below the 1000 in stock.
    const auto product = addProduct(shop.server, {"Lamp", 100, 1000});
    for (const auto& c : cases) {
        // The shop outlives the case, so rules left from the one before would compete with the new
        // ones.
        runSql(shop.server, "DELETE FROM discount_rules");
        for (const auto& r : c.rules)
            addRule(shop.server, r.name, r.minAmount, r.type, r.value, r.active);
        Json body = cartBody({{product, 4}});
        body["discountAmount"] = c.cashierDiscount;
        const auto answer = shop.sell(body);
        ASSERT_EQ(answer.status, 201) << c.label << ": " << answer.raw;
        const auto& receipt = answer.body["receipt"];
        EXPECT_EQ(receipt["discountAmount"].get<double>(), c.expectedDiscount) << c.label;
        EXPECT_EQ(receipt["total"].get<double>(), 400 - c.expectedDiscount) << c.label;
        // A null pointer must not reach the string constructor of Json, hence the explicit JSON
        // null when no rule is expected.
        const Json rule = c.expectedRule ? Json(c.expectedRule) : Json(nullptr);
        // The rule's name is given twice, beside the receipt and inside it, and the two must
        // agree.
        EXPECT_EQ(answer.body["appliedDiscountRule"], rule) << c.label;
        EXPECT_EQ(receipt["appliedDiscountRule"], rule) << c.label;
    }
}

TEST(Sales, StockGoesDownOnSaleBelowZeroIfNeedBeAndBackOnVoid) {
    Shop shop;
    const auto counted = addProduct(shop.server, {"Soap", 2.5, 5});
    // The last flag makes this an item whose stock is not counted: selling three leaves it at 0,
    // and so does the void.
    const auto service = addProduct(shop.server, {"Delivery", 10, 0, true});
    // The same product stands on two lines on purpose. Both must be taken off: 5 - 4 - 3 = -2.
    // Going below zero does not stop the sale.
    const auto answer = shop.sell(cartBody({{counted, 4}, {service, 3}, {counted, 3}}));
    ASSERT_EQ(answer.status, 201) << answer.raw;
    EXPECT_EQ(stockOf(shop.server, counted), -2);
    EXPECT_EQ(stockOf(shop.server, service), 0);

    const auto negative = shop.activity("STOCK_NEGATIVE");
    // One entry for the product, carrying the final level, although two lines of the cart drew on
    // it.
    ASSERT_EQ(negative.size(), 1u);
    EXPECT_EQ(negative[0]["metadata"], "Soap: stock -2");
    const auto created = shop.activity("SALE_CREATE");
    ASSERT_EQ(created.size(), 1u);
    // 4 × 2.50 + 3 × 10 + 3 × 2.50 = 47.50. The log writes two decimals, and CARD is what cartBody
    // uses when no method is given.
    EXPECT_EQ(created[0]["metadata"], "47.50 CARD");

    const std::string id = answer.body["receipt"]["id"];
    EXPECT_EQ(shop.api.post("/api/sales/" + id + "/void", Json::object(), shop.owner).status, 200);
    EXPECT_EQ(stockOf(shop.server, counted), 5);
    EXPECT_EQ(stockOf(shop.server, service), 0);
    // The second void must change nothing. If it put the goods back again, the stock would read 12
    // instead of 5.
    const auto again = shop.api.post("/api/sales/" + id + "/void", Json::object(), shop.owner);
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body["error"], "This sale is already voided.");
    EXPECT_EQ(stockOf(shop.server, counted), 5);
    EXPECT_EQ(shop.api.post("/api/sales/no-such-sale/void", Json::object(), shop.owner).status,
              404);
    // Three voids were asked for, but the repeated one and the one for an unknown id leave no
    // entry.
    EXPECT_EQ(shop.activity("SALE_VOID").size(), 1u);
    // A voided sale stays in the list with a new status; it is not deleted.
    EXPECT_EQ(shop.api.get("/api/sales", shop.owner).body["sales"][0]["status"], "VOIDED");
}

TEST(Sales, TheSameIdempotencyKeyFromOneAccountRecordsOneSale) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Tea", 3, 50});
    const Json body = cartBody({{product, 2}});
    const auto first = postWithKey(shop.server, shop.owner, body, "cart-1");
    ASSERT_EQ(first.status, 201) << first.raw;
    // The repeat answers 200 instead of 201 but with the same body, so a client that lost the
    // first answer still gets its receipt. Stock is taken once: 50 - 2 = 48.
    const auto second = postWithKey(shop.server, shop.owner, body, "cart-1");
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.body, first.body);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), 1);
    EXPECT_EQ(stockOf(shop.server, product), 48);

    // Another account's key is its own.
    const auto supervisor = addAccount(shop.server, "SUPERVISOR", "sup@shop.test");
    // The same key and the same cart, so the account is the one thing that differs. Keys are
    // matched per account, and this records a second sale.
    const auto other = postWithKey(shop.server, supervisor, body, "cart-1");
    EXPECT_EQ(other.status, 201);
    EXPECT_NE(other.body["receipt"]["id"], first.body["receipt"]["id"]);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), 2);

    // A key may have up to 200 characters: 201 is refused here and 200 accepted below. The byte
    // 0xff cannot occur in valid UTF-8, so that key is refused as well.
    EXPECT_EQ(postWithKey(shop.server, shop.owner, body, std::string(201, 'k')).status, 400);
    EXPECT_EQ(postWithKey(shop.server, shop.owner, body, "cart-\xff").status, 400);
    // This one records a sale, so it comes after the checks that count them.
    EXPECT_EQ(postWithKey(shop.server, shop.owner, body, std::string(200, 'k')).status, 201);
}

TEST(Sales, RetriesRacingWithOneKeyStillRecordOneSale) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Tea", 3, 50});
    const Json body = cartBody({{product, 1}});
    // The vector gets its full size before any thread starts. Each thread writes to its own
    // element, and growing the vector later would leave those references dangling.
    std::vector<Answer> answers(8);
    std::vector<std::thread> clients;
    for (auto& answer : answers)
        clients.emplace_back(
            [&] { answer = postWithKey(shop.server, shop.owner, body, "same-cart"); });
    // Join before the first ASSERT: a failed one returns from the test, and destroying a thread
    // that is still joinable ends the whole process.
    for (auto& c : clients)
        c.join();
    int created = 0;
    for (const auto& answer : answers) {
        // Losing the race is not an error. A late retry gets 200 with the winner's receipt, never
        // a conflict status.
        ASSERT_TRUE(answer.status == 200 || answer.status == 201) << answer.raw;
        created += answer.status == 201;
        EXPECT_EQ(answer.body["receipt"]["id"], answers[0].body["receipt"]["id"]);
    }
    // Just one of the eight may have answered 201, whichever thread that was.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), 1);
    EXPECT_EQ(stockOf(shop.server, product), 49);
}

TEST(Sales, EightTillsSellingTheLastUnitsAtOnceLeaveExactlyWhatWasNotSold) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Tea", 3, 12});
    const auto other = addProduct(shop.server, {"Milk", 2, 100});
    std::vector<Answer> answers(8);
    std::vector<std::thread> tills;
    // With mixed orders, a server that locked products in cart order could have two sales each
    // holding one product and waiting for the other. All eight must still answer 201.
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Half the carts list the products the other way round.
        const Json body =
            i % 2 ? cartBody({{product, 2}, {other, 1}}) : cartBody({{other, 1}, {product, 2}});
        // The index and the body are copied into the lambda because both end with this turn of the
        // loop, while the thread may still be running. The answers and the shop outlive the join
        // and are taken by reference.
        tills.emplace_back([&, i, body] {
            // Each till has its own key, so these are eight separate sales and not retries of one.
            answers[i] = postWithKey(shop.server, shop.owner, body, "till-" + std::to_string(i));
        });
    }
    for (auto& till : tills)
        till.join();
    for (const auto& answer : answers)
        ASSERT_EQ(answer.status, 201) << answer.raw;
    // Eight sales of 2 take 16 from 12 and leave -4. An update lost between two tills would leave
    // more.
    EXPECT_EQ(stockOf(shop.server, product), 12 - 16);
    EXPECT_EQ(stockOf(shop.server, other), 100 - 8);
    // Only the two sales that took it from 0 to -2 and from -2 to -4 went below zero.
    EXPECT_EQ(shop.activity("STOCK_NEGATIVE").size(), 2u);

    std::vector<int> voids(4);
    std::vector<std::thread> desks;
    const std::string id = answers[0].body["receipt"]["id"];
    for (auto& status : voids)
        desks.emplace_back([&] {
            // Each desk uses its own client instead of sharing the one in the shop.
            Api api(shop.server);
            status = api.post("/api/sales/" + id + "/void", Json::object(), shop.owner).status;
        });
    for (auto& desk : desks)
        desk.join();
    // One void wins and the other three are told that it is already done, whatever the timing.
    EXPECT_EQ(std::ranges::count(voids, 200), 1);
    EXPECT_EQ(std::ranges::count(voids, 409), 3);
    // The 2 units come back once, from -4 to -2. Restoring them on all four requests would give 4.
    EXPECT_EQ(stockOf(shop.server, product), 12 - 14);
}

TEST(Sales, BadBodiesAreRefusedAndRecordNothing) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Rice", 40, 10});
    const Json good = cartBody({{product, 1}});
    // Puts one value into a copy of a valid cart, so each case is wrong in a single place, and the
    // good cart stays as it was for the next.
    const auto with = [&](const char* key, const Json& value) {
        Json body = good;
        body[key] = value;
        return body.dump();
    };
    // The array is built explicitly so that the item stays the one element of a list.
    const auto line = [&](const Json& item) { return with("items", Json::array({item})); };
    struct Case {
        const char* label;
        // Kept as text and not as Json, since the first case is not valid JSON at all.
        std::string body;
        const char* error; // exact sentence, or null when any will do
    };
    // The cart pays by card, so the transferBank case shows that the type of a member is checked
    // even when the payment method has no use for it. A missing member needs its own lambda,
    // because the helper can set members but not remove them.
    const std::vector<Case> cases = {
        {"malformed JSON", R"({"items": [)", "The request body is not valid JSON."},
        {"not an object", "[]", nullptr},
        {"empty cart", with("items", Json::array()), "Add at least one item to the cart."},
        {"items missing",
         [&] {
             Json b = good;
             b.erase("items");
             return b.dump();
         }(),
         nullptr},
        {"items not a list", with("items", "rice"), nullptr},
        {"line not an object", with("items", Json::array({5})), nullptr},
        {"productId a number", line({{"productId", 7}, {"quantity", 1}}), nullptr},
        {"unknown product", line({{"productId", "p-gone"}, {"quantity", 1}}),
         "A product in the cart is no longer in the catalogue. Remove it and try again."},
        {"quantity 0", line({{"productId", product}, {"quantity", 0}}), nullptr},
        {"quantity -1", line({{"productId", product}, {"quantity", -1}}), nullptr},
        {"quantity 2.5", line({{"productId", product}, {"quantity", 2.5}}), nullptr},
        {"quantity text", line({{"productId", product}, {"quantity", "2"}}), nullptr},
        {"quantity true", line({{"productId", product}, {"quantity", true}}), nullptr},
        {"quantity missing", line({{"productId", product}}), nullptr},
        {"negative discount", with("discountAmount", -1), nullptr},
        {"discount as text", with("discountAmount", "5"), nullptr},
        {"negative charge", with("consumptionCharge", -3), nullptr},
        {"unknown payment method", with("paymentMethod", "BITCOIN"), nullptr},
        {"payment method missing",
         [&] {
             Json b = good;
             b.erase("paymentMethod");
             return b.dump();
         }(),
         nullptr},
        {"transferBank a number", with("transferBank", 5), nullptr},
        {"prescriptionRef a list", with("prescriptionRef", Json::array()), nullptr},
        {"heldSaleId a number", with("heldSaleId", 3), nullptr},
    };
    for (const auto& c : cases) {
        const auto answer = shop.api.send("POST", "/api/sales", shop.owner, c.body);
        EXPECT_EQ(answer.status, 400) << c.label << ": " << answer.raw;
        // Looking up a key in something that is not an object would go wrong, so the type is
        // settled first.
        ASSERT_TRUE(answer.body.is_object()) << c.label;
        EXPECT_TRUE(answer.body["error"].is_string()) << c.label;
        if (c.error) {
            EXPECT_EQ(answer.body["error"], c.error) << c.label;
        }
    }
    // Counted once after all the cases. They share one shop, so a single wrongly recorded sale
    // would show here.
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), 0);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sale_items"), 0);
    EXPECT_EQ(stockOf(shop.server, product), 10);
    EXPECT_EQ(shop.activity("SALE_CREATE").size(), 0u);
}

TEST(Sales, AnAmountOrQuantityBeyondItsBoundIsRefusedNamingItAndRecordsNothing) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Rice", 40, 10});
    // Valid as it stands, with 100 tendered for 40, so a refusal below can come only from the
    // number put into it.
    Json cash = cartBody({{product, 1}}, "CASH");
    cash["amountTendered"] = 100;
    // The key is the member in the JSON body, and the label is how the refusal names it to the
    // user.
    struct Member {
        const char* key;
        const char* label;
    };
    for (const Member m : {Member{"discountAmount", "The discount"},
                           Member{"consumptionCharge", "The consumption charge"},
                           Member{"amountTendered", "The amount tendered"}})
        for (const auto& number : hostileAmounts()) {
            // The number is put in as text, because some of those tried here cannot be held in a
            // double and would be lost on the way through Json.
            const auto answer =
                shop.api.send("POST", "/api/sales", shop.owner,
                              withNumber(cash, std::string("/") + m.key, number.text));
            EXPECT_EQ(answer.status, 400) << m.key << " " << number.text << ": " << answer.raw;
            EXPECT_EQ(answer.body, Json({{"error", refusalOf(number, m.label, m.key)}}))
                << m.key << " " << number.text;
        }
    const std::string quantityRule =
        "Each item's \"quantity\" must be a whole number from 1 to 1000000000.";
    // 1000000001 is one above the bound. 1e308 still fits a double and so reaches the quantity
    // rule, while 1e309 does not fit and the whole body counts as unreadable.
    for (const auto& [quantity, error] :
         std::vector<std::pair<std::string, std::string>>{{"1.5", quantityRule},
                                                          {"1000000001", quantityRule},
                                                          {"1e308", quantityRule},
                                                          {"1e309", kUnreadableBody}}) {
        const auto answer = shop.api.send("POST", "/api/sales", shop.owner,
                                          withNumber(cash, "/items/0/quantity", quantity));
        EXPECT_EQ(answer.status, 400) << quantity << ": " << answer.raw;
        EXPECT_EQ(answer.body, Json({{"error", error}})) << quantity;
    }
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), 0);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sale_items"), 0);
    EXPECT_EQ(stockOf(shop.server, product), 10);
    EXPECT_EQ(shop.activity("SALE_CREATE").size(), 0u);
}

TEST(Sales, ASaleBeyondTheLargestAmountIsRefusedSoEveryStoredSumIsANumber) {
    Shop shop;
    // At 100% the tax equals the net amount, so each total is twice the price.
    shop.setTaxRate(100);
    const auto gold = addProduct(shop.server, {"Gold", 5e11, 10});
    // A price beyond the bound, as an old database may hold: two of them come to infinity.
    const auto legacy = addProduct(shop.server, {"Legacy", 1e308, 10});
    const std::string tooLarge =
        "This sale comes to more than one sale can record: split it into smaller sales.";
    // Many lines at the most units each.
    Json many = cartBody({});
    // 200 × 1e9 × 5e11 = 1e23: every quantity is at its allowed maximum, and only the sum goes too
    // far.
    many["items"] = std::vector<Json>(200, Json{{"productId", gold}, {"quantity", 1'000'000'000}});
    Json charged = cartBody({{gold, 1}});
    // 5e11 + 5e11 tax + 1 is a single unit above the limit of 1e12.
    charged["consumptionCharge"] = 1;
    // Three pieces of gold come to 1.5e12 before tax. All four carts get the same sentence, the
    // one that overflows to infinity included.
    for (const Json& body : {cartBody({{gold, 3}}), cartBody({{legacy, 2}}), many, charged}) {
        const auto answer = shop.sell(body);
        EXPECT_EQ(answer.status, 400) << answer.raw;
        EXPECT_EQ(answer.body, Json({{"error", tooLarge}}));
    }
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), 0);
    EXPECT_EQ(stockOf(shop.server, gold), 10);

    // At the bound itself: 5e11 and as much again in tax, paid in cash with the most tendered.
    Json cash = cartBody({{gold, 1}}, "CASH");
    cash["amountTendered"] = 1e12;
    // The limit holds for one sale, not for sums over several. Three sales at 1e12 must add up to
    // 3e12 in both reports.
    for (int i = 0; i < 3; ++i) {
        const auto sold = shop.sell(cash);
        ASSERT_EQ(sold.status, 201) << sold.raw;
        EXPECT_EQ(sold.body["receipt"]["total"], 1e12);
        EXPECT_EQ(sold.body["receipt"]["changeDue"], 0.0);
    }
    const auto z = shop.api.get("/api/sales/z-report", shop.owner).body;
    EXPECT_EQ(z["grossTotal"], 3e12) << z;
    EXPECT_EQ(z["totals"]["CASH"], 3e12) << z;
    const auto overview = shop.api.get("/api/analytics/overview", shop.owner).body;
    EXPECT_EQ(overview["today"]["grossSales"], 3e12) << overview;
    // Tax is not profit: 3 × 5e11 = 1.5e12, half of the gross, with no cost taken off for this
    // product.
    EXPECT_EQ(overview["today"]["profit"], 1.5e12) << overview;
}

TEST(Sales, CashMustCoverTheTotalAndPrescriptionItemsNeedAReference) {
    Shop shop;
    shop.setTaxRate(7.5);
    const auto product = addProduct(shop.server, {"Plate", 1000, 10});
    Json cash = cartBody({{product, 2}}, "CASH");
    cash["discountAmount"] = 150;
    // 2 × 1000 - 150 = 1850, and with 138.75 tax the total is 1988.75. This is one cent short.
    cash["amountTendered"] = 1988.74;
    const auto shortPaid = shop.sell(cash);
    EXPECT_EQ(shortPaid.status, 400);
    EXPECT_EQ(shortPaid.body["error"], "Amount tendered is less than the total due.");
    // Leaving the amount out is refused too; it is not read as exact payment.
    cash.erase("amountTendered");
    EXPECT_EQ(shop.sell(cash).status, 400);

    cash["amountTendered"] = 2000;
    const auto paid = shop.sell(cash);
    ASSERT_EQ(paid.status, 201) << paid.raw;
    EXPECT_EQ(paid.body["receipt"]["amountTendered"], 2000.0);
    // 2000 - 1988.75 = 11.25.
    EXPECT_EQ(paid.body["receipt"]["changeDue"], 11.25);

    // A card sale ignores any tendered amount.
    Json card = cartBody({{product, 1}}, "CARD");
    // Far below the total of 1075. By card it is neither compared nor recorded, and the receipt
    // has null for it and for the change.
    card["amountTendered"] = 1;
    const auto byCard = shop.sell(card);
    ASSERT_EQ(byCard.status, 201) << byCard.raw;
    EXPECT_TRUE(byCard.body["receipt"]["amountTendered"].is_null());
    EXPECT_TRUE(byCard.body["receipt"]["changeDue"].is_null());

    // The last flag marks the product as prescription-only. One such line is enough to require a
    // reference for the whole cart.
    const auto drug = addProduct(shop.server, {"Antibiotic", 50, 10, false, true});
    const std::string prescriptionError =
        "This sale includes a prescription-only item — enter a prescription/doctor reference.";
    Json rx = cartBody({{product, 1}, {drug, 1}});
    // Spaces alone count as no reference, the same as null.
    for (const Json& ref : {Json(nullptr), Json("   ")}) {
        rx["prescriptionRef"] = ref;
        const auto refused = shop.sell(rx);
        EXPECT_EQ(refused.status, 400) << ref;
        EXPECT_EQ(refused.body["error"], prescriptionError) << ref;
    }
    EXPECT_EQ(stockOf(shop.server, drug), 10);
    // Blanks around the reference are trimmed before it is stored.
    rx["prescriptionRef"] = "  RX-42 ";
    const auto dispensed = shop.sell(rx);
    ASSERT_EQ(dispensed.status, 201) << dispensed.raw;
    EXPECT_EQ(dispensed.body["receipt"]["prescriptionRef"], "RX-42");
}

TEST(Sales, TheReceiptCarriesTheBusinessTheCashierAndTheirDayInLocalTime) {
    Shop shop;
    ASSERT_EQ(shop.api
                  .put("/api/settings",
                       {{"currencySymbol", "GH₵"},
                        {"companyPhone", "+233 20 000 0000"},
                        {"companyEmail", "hello@shop.test"},
                        {"companyWebsite", "shop.test"},
                        {"returnPolicy", "Returns within 7 days."}},
                       shop.owner)
                  .status,
              200);
    const auto product = addProduct(shop.server, {"Mug", 12.5, 100});
    const auto clerk = addAccount(shop.server, "FRONT_DESK", "desk@shop.test");

    // The daily total already includes the sale being made: 2 × 12.50 = 25.
    EXPECT_EQ(shop.sell(cartBody({{product, 2}})).body["receipt"]["cashierDailyTotal"], 25.0);
    // This sale of 100 is voided at once and must drop out of the cashier's total.
    const auto voided = shop.sell(cartBody({{product, 8}}));
    shop.api.post("/api/sales/" + voided.body["receipt"]["id"].get<std::string>() + "/void",
                  Json::object(), shop.owner);
    // The clerk's total starts from zero, as it is kept per account and not per shop.
    EXPECT_EQ(shop.api.post("/api/sales", cartBody({{product, 1}}), clerk)
                  .body["receipt"]["cashierDailyTotal"],
              12.5);
    Json transfer = cartBody({{product, 1}}, "TRANSFER");
    transfer["transferBank"] = "  Kuda ";
    const auto answer = shop.sell(transfer);
    ASSERT_EQ(answer.status, 201) << answer.raw;
    const auto& r = answer.body["receipt"];

    // The order of the members is checked as well as their names. This relies on Json keeping
    // members in the order they were written instead of sorting them.
    std::vector<std::string> keys;
    for (const auto& [key, value] : r.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id",
                                              "items",
                                              "subtotal",
                                              "discountAmount",
                                              "appliedDiscountRule",
                                              "taxAmount",
                                              "consumptionCharge",
                                              "total",
                                              "paymentMethod",
                                              "amountTendered",
                                              "changeDue",
                                              "transferBank",
                                              "prescriptionRef",
                                              "cashierName",
                                              "cashierDailyTotal",
                                              "deviceId",
                                              "createdAt",
                                              "tenantName",
                                              "businessName",
                                              "companyPhone",
                                              "companyEmail",
                                              "companyWebsite",
                                              "returnPolicy",
                                              "currencySymbol"}));
    EXPECT_EQ(r["items"], Json::parse(R"([{"productId": "p-Mug", "name": "Mug", "quantity": 1,
                                           "unitPrice": 12.5, "lineTotal": 12.5}])"));
    // The comparison above would accept 1.0 for 1, so whether the quantity is an integer needs its
    // own check.
    EXPECT_TRUE(r["items"][0]["quantity"].is_number_integer());
    EXPECT_EQ(r["cashierDailyTotal"], 37.5); // 25 + this 12.5; the void and the clerk's not
    EXPECT_EQ(r["transferBank"], "Kuda");
    EXPECT_EQ(r["cashierName"], "Ada Owner");
    EXPECT_EQ(r["deviceId"], "till-654321");
    EXPECT_EQ(r["tenantName"], "Corner Shop");
    EXPECT_EQ(r["businessName"], "Corner Shop");
    EXPECT_EQ(r["companyPhone"], "+233 20 000 0000");
    EXPECT_EQ(r["companyEmail"], "hello@shop.test");
    EXPECT_EQ(r["companyWebsite"], "shop.test");
    EXPECT_EQ(r["returnPolicy"], "Returns within 7 days.");
    EXPECT_EQ(r["currencySymbol"], "GH₵");
    const std::string createdAt = r["createdAt"];
    // The receipt gives whole seconds and the offset +01:00, while the stored form below has
    // milliseconds and Z.
    EXPECT_TRUE(std::regex_match(createdAt, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\+01:00)")))
        << createdAt;

    // The stored time stays UTC, one hour behind the receipt's.
    const auto sql = brisklane::server::db::openSession(shop.server.databaseUrl());
    const std::string id = r["id"];
    std::string stored;
    *sql << "SELECT created_at FROM sales WHERE id = :id", soci::use(id), soci::into(stored);
    EXPECT_TRUE(std::regex_match(stored, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
        << stored;
    // In both forms the hour is the two digits after the "T", at position 11.
    const int utcHour = std::stoi(stored.substr(11, 2)),
              localHour = std::stoi(createdAt.substr(11, 2));
    // The modulo covers the last hour of the UTC day: 23 there is 0 in local time.
    EXPECT_EQ((utcHour + 1) % 24, localHour);
}

TEST(Sales, ChargingAResumedCartRemovesItsHeldSale) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Cake", 5, 10});
    const auto held = shop.api.post("/api/held-sales", cartBody({{product, 2}}), shop.owner);
    ASSERT_EQ(held.status, 201) << held.raw;
    // The second held sale is the control. It must survive, which shows that charging removes the
    // named one and not all of them.
    const auto kept = shop.api.post("/api/held-sales", cartBody({{product, 1}}), shop.owner);
    Json body = cartBody({{product, 2}});
    body["heldSaleId"] = held.body["heldSale"]["id"];
    ASSERT_EQ(shop.sell(body).status, 201);
    const auto list = shop.api.get("/api/held-sales", shop.owner).body["heldSales"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["id"], kept.body["heldSale"]["id"]);
    // A held sale that went meanwhile does not stop the sale.
    EXPECT_EQ(shop.sell(body).status, 201);
}

// At UTC and west of it the end of 9999-12-31 falls in the year 10000, whose text would sort
// before every stored time and leave a list "up to 9999-12-31" empty.
TEST(Sales, TheLastDayOfTheYear9999EndsAfterEveryStoredTime) {
    // In these POSIX zone strings the number is what to add to reach UTC, so EST5 lies five hours
    // west. The sign looks reversed in the same way in WAT-1, which is one hour east.
    for (const char* zone : {"UTC0", "EST5"}) {
        // The zone belongs to the whole process, and tzset makes the C library take up the changed
        // variable.
        setenv("TZ", zone, 1);
        tzset();
        const brisklane::server::sales::LocalDay last{9999, 12, 31};
        const std::string end = brisklane::server::sales::utcEndOf(last);
        // These are compared as text, as stored times are. An end beginning with "10000" would
        // sort before "9999" because "1" comes before "9".
        EXPECT_GT(end, "9999-12-31T23:59:59.999Z") << zone;
        EXPECT_LT(brisklane::server::sales::utcStartOf(last), end) << zone;
        EXPECT_LT(brisklane::server::sales::utcEndOf({2025, 3, 7}), end) << zone;
    }
    // Back to UTC+1, which the tests running after this one in the same process expect.
    setenv("TZ", "WAT-1", 1);
    tzset();
}

TEST(Sales, TheListFiltersByLocalDaysNewestFirst) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Pen", 1, 100});
    // Local (UTC+1) times: 6 Mar 23:30, 7 Mar 00:30, 7 Mar 23:59:59, 8 Mar 00:00.
    const std::vector<std::string> stored = {"2025-03-06T22:30:00.000Z", "2025-03-06T23:30:00.000Z",
                                             "2025-03-07T22:59:59.000Z",
                                             "2025-03-07T23:00:00.000Z"};
    std::vector<std::string> ids;
    for (const auto& at : stored) {
        // The sale is recorded with the present time first and then moved by SQL, which gives
        // exact times on either side of local midnight.
        ids.push_back(shop.sell(cartBody({{product, 1}})).body["receipt"]["id"]);
        runSql(shop.server,
               "UPDATE sales SET created_at = '" + at + "' WHERE id = '" + ids.back() + "'");
    }
    // The helper returns a value, so it has to use EXPECT: an ASSERT would not compile here.
    const auto idsOf = [&](const std::string& query) {
        const auto answer = shop.api.get("/api/sales" + query, shop.owner);
        EXPECT_EQ(answer.status, 200) << query << ": " << answer.raw;
        std::vector<std::string> out;
        for (const auto& sale : answer.body["sales"])
            out.push_back(sale["id"]);
        return out;
    };
    // The local day 7 March runs from 23:00Z on the 6th up to, but not including, 23:00Z on the
    // 7th. The sale stored at 23:30Z on the 6th is therefore in, and the one at exactly 23:00Z on
    // the 7th belongs to the 8th.
    EXPECT_EQ(idsOf("?from=2025-03-07&to=2025-03-07"), (std::vector<std::string>{ids[2], ids[1]}));
    EXPECT_EQ(idsOf("?from=2025-03-07"), (std::vector<std::string>{ids[3], ids[2], ids[1]}));
    EXPECT_EQ(idsOf("?to=2025-03-06"), (std::vector<std::string>{ids[0]}));
    EXPECT_EQ(idsOf(""), (std::vector<std::string>{ids[3], ids[2], ids[1], ids[0]}));
    // Days far from now, beyond the years the system clock counts in nanoseconds.
    EXPECT_EQ(idsOf("?from=0001-01-01&to=2025-03-06"), (std::vector<std::string>{ids[0]}));
    EXPECT_TRUE(idsOf("?from=4052-01-01&to=9998-12-31").empty());
    EXPECT_EQ(idsOf("?from=2025-03-07&to=9999-12-31"),
              (std::vector<std::string>{ids[3], ids[2], ids[1]}));
    // A month without its leading zero, a day that does not exist, and a word. Each is refused and
    // not silently ignored, which would list every sale.
    for (const char* bad : {"?from=2025-3-7", "?to=2025-02-30", "?from=yesterday"})
        EXPECT_EQ(shop.api.get(std::string("/api/sales") + bad, shop.owner).status, 400) << bad;

    // This has to be a copy: the answer it is taken from is a temporary that is gone after this
    // statement.
    const auto sale = shop.api.get("/api/sales?to=2025-03-06", shop.owner).body["sales"][0];
    EXPECT_EQ(sale["status"], "COMPLETED");
    EXPECT_EQ(sale["cashier"]["name"], "Ada Owner");
    EXPECT_TRUE(sale["cashier"]["staffCode"].is_string());
    EXPECT_EQ(sale["total"], 1.0);
    EXPECT_EQ(sale["items"][0]["name"], "Pen");
    // A listed sale does not repeat the business details that a receipt carries.
    EXPECT_FALSE(sale.contains("tenantName"));
}

TEST(Sales, TheZReportSumsTodaysCompletedSalesByMethodAndCountsVoids) {
    Shop shop;
    // 0.1 has no exact binary form, so adding up raw doubles could leave a tiny remainder, and the
    // exact comparison at the end would show it.
    const auto product = addProduct(shop.server, {"Ticket", 0.1, 1000});
    const auto sell = [&](int quantity, const std::string& method) {
        Json body = cartBody({{product, quantity}}, method);
        if (method == "CASH")
            body["amountTendered"] = 1000;
        // A refused sale has no id to read, so the conversion throws and the test fails here, not
        // later with a puzzling sum.
        return shop.sell(body).body["receipt"]["id"].get<std::string>();
    };
    sell(3, "CASH");
    sell(1, "CASH");
    sell(5, "CARD");
    // Worth 10.00: if it were still counted, cash would read 10.4 instead of 0.4.
    const auto voided = sell(100, "CASH");
    shop.api.post("/api/sales/" + voided + "/void", Json::object(), shop.owner);
    // Moved to another day below, so it must vanish from the report, and TRANSFER stays at 0.
    const auto yesterday = sell(7, "TRANSFER");
    runSql(shop.server, "UPDATE sales SET created_at = '2001-01-01T10:00:00.000Z' WHERE id = '" +
                            yesterday + "'");

    const auto z = shop.api.get("/api/sales/z-report", shop.owner);
    ASSERT_EQ(z.status, 200) << z.raw;
    // Cash is 0.3 + 0.1, card is 0.5, together 0.9 from three sales. The voided one appears in
    // voidCount alone. The whole body is compared, so a member added to the report must be added
    // here too.
    EXPECT_EQ(z.body, Json::parse(R"({"grossTotal": 0.9,
                                      "totals": {"CASH": 0.4, "CARD": 0.5, "TRANSFER": 0.0},
                                      "transactionCount": 3, "voidCount": 1,
                                      "refunds": {"CASH": 0.0, "CARD": 0.0, "TRANSFER": 0.0},
                                      "refundTotal": 0.0, "returnCount": 0, "netTotal": 0.9})"));
}

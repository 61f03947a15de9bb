// Sales that a till made while the service was out of reach, sent when it is back: recorded as
// the customer paid them, to the cent of the till's receipt, for the cashier who made them, on
// the day they were made, once per key; and the bodies that cannot be recorded.

#include "common/discount_choice.h"
#include "common/sale_amounts.h"
#include "core/clock.h"
#include "sales/local_time.h"
#include "sales_fixture.h"

#include <algorithm>
#include <ctime>
#include <functional>

using namespace brisklane::testing;
using brisklane::SpendThresholdRule;
namespace sales = brisklane::server::sales;

namespace {

// Registering during static initialisation puts the environment in place before RUN_ALL_TESTS
// starts the first test. GoogleTest takes ownership of the object and deletes it, so nothing here
// may; the constant exists to have something to initialise.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

constexpr std::time_t kHour = 3600;
constexpr std::time_t kDay = 24 * kHour;

// The service's local time of an instant with its offset, as the till in the same shop writes
// it.
std::string tillTime(std::time_t at) {
    // The service's own formatter is used on purpose: the tests compare this text character for
    // character with the "createdAt" that the service answers.
    return sales::localIsoTime(at);
}

// One line as the till priced it.
struct TillLine {
    std::string productId;
    // The price the till had loaded, which may no longer be the catalogue's price when the sale is
    // sent.
    double unitPrice = 0;
    int quantity = 1;
};

// What the till loaded before it lost the service, and the cashier's inputs.
struct TillCart {
    std::vector<TillLine> lines;
    // A copy taken when the till loaded them: changes made to the service's rules afterwards do
    // not reach it.
    std::vector<SpendThresholdRule> rules;
    double taxRate = 0;
    // An input to the choice against the rules. The body sends the outcome of that choice, not
    // this value.
    double cashierDiscount = 0;
    double consumptionCharge = 0;
};

// A sale as the till queues it: the body it sends and what its offline receipt printed.
struct QueuedSale {
    Json body;
    // The amounts that the service's receipt must equal exactly, as doubles, with no tolerance.
    brisklane::SaleAmounts printed;
    // Its amount may be larger than the subtotal, which is why the receipt check below caps it.
    brisklane::ChosenDiscount discount;
};

// Priced the way the till prices an offline sale: the shared rule choice and arithmetic over
// what it loaded.
QueuedSale queue(const TillCart& cart, std::time_t soldAt, const std::string& method = "CARD") {
    QueuedSale sale;
    Json items = Json::array();
    // Summed as plain doubles in the order of the lines, without rounding here. The service has to
    // arrive at the same values from the items it is sent.
    double subtotal = 0;
    for (const auto& line : cart.lines) {
        items.push_back({{"productId", line.productId},
                         {"quantity", line.quantity},
                         {"unitPrice", line.unitPrice}});
        subtotal += line.unitPrice * line.quantity;
    }
    // The choice comes first because the chosen amount goes into the arithmetic of the next step;
    // tax and total depend on it.
    sale.discount = brisklane::chooseDiscount(cart.cashierDiscount, subtotal, cart.rules);
    sale.printed = brisklane::computeSaleAmounts(subtotal, sale.discount.amount, cart.taxRate,
                                                 cart.consumptionCharge);
    // The body carries unit prices, tax rate, discount and rule name because the service's own may
    // have changed by the time it arrives. It has no total, so the service must compute that, and
    // no "cashierId": tests that record for somebody else add it.
    sale.body = Json{{"items", items},
                     {"discountAmount", sale.discount.amount},
                     {"consumptionCharge", cart.consumptionCharge},
                     {"paymentMethod", method},
                     {"offline", true},
                     {"soldAt", tillTime(soldAt)},
                     {"taxRate", cart.taxRate},
                     {"appliedDiscountRule",
                      sale.discount.ruleName ? Json(*sale.discount.ruleName) : Json(nullptr)}};
    // Cash is tendered to the exact total. A body queued as CARD has no "amountTendered" at all,
    // which the refusal of short cash below makes use of.
    if (method == "CASH")
        sale.body["amountTendered"] = sale.printed.total;
    return sale;
}

// A cart of lines alone: no rules, no tax, nothing the cashier entered.
QueuedSale queueLines(std::vector<TillLine> lines, std::time_t soldAt,
                      const std::string& method = "CARD") {
    TillCart cart;
    cart.lines = std::move(lines);
    return queue(cart, soldAt, method);
}

// The order of the members matters: "api" is built from "server", and "owner" is the token that
// signing in through "api" gives. Moving one above what it needs would use it before it is
// constructed.
struct Shop {
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    // Returns void because ASSERT_EQ needs a function that does. A failed assertion leaves this
    // helper but not the test that called it.
    void setTaxRate(double rate) {
        ASSERT_EQ(api.put("/api/settings", {{"taxRate", rate}}, owner).status, 200);
    }
    Answer send(const Json& body, const std::string& token) {
        return api.post("/api/sales", body, token);
    }
    Answer send(const Json& body) { return send(body, owner); }
    Json activity(const std::string& action) {
        return api.get("/api/activity-log?action=" + action, owner).body["logs"];
    }
    // Counts the rows in the database instead of asking the API, so a sale that was written but
    // not listed would still show.
    int sales() const { return countOf(server, "SELECT COUNT(*) FROM sales"); }
};

// A create with an Idempotency-Key header.
Answer postWithKey(const TestServer& server, const std::string& token, const Json& body,
                   const std::string& key) {
    // A fresh Api for each request: nothing but the token and the key links one sending to the
    // next, as when different tills send the same sale.
    return Api(server).postWithKey("/api/sales", body, token, key);
}

// Read from the database because addAccount hands back a sign-in token, while "cashierId" needs
// the account's id.
std::string accountIdOf(const TestServer& server, const std::string& email) {
    const auto sql = brisklane::server::db::openSession(server.databaseUrl());
    std::string id;
    *sql << "SELECT id FROM accounts WHERE email = :e", soci::use(email), soci::into(id);
    return id;
}

} // namespace

// Each case sets up the service as the till saw it, prices the sale, changes something on the
// service and then sends. The expected figures come from the till's side alone, so a service that
// priced from its current catalogue, rules or tax rate would fail.
TEST(OfflineSales, TheRecordedSaleIsTheTillsReceiptToTheCentWhateverChangedMeanwhile) {
    struct Case {
        const char* label;
        std::vector<ProductSpec> products; // "p-" + name; the till loaded these prices
        // Matched to the products by index, so both lists need the same length.
        std::vector<int> quantities;
        std::vector<SpendThresholdRule> rules; // active when the till loaded them
        double taxRate, cashierDiscount, charge;
        // Runs after the sale is priced and before it is sent. It gets the shop so that it can
        // make the change through the API or straight in the database.
        std::function<void(Shop&)> whileOffline;
    };
    using Kind = SpendThresholdRule::Kind;
    // The amounts are picked so that the rules come into play. Three bowls at 250 make 750, past
    // the 500 of the first rule, whose 10 percent is 75 against the flat 5 of the second.
    const std::vector<Case> cases = {
        {"no rule, the cashier's discount", {{"Plate", 1000}}, {2}, {}, 7.5, 150, 0, [](Shop&) {}},
        {"an automatic rule",
         {{"Bowl", 250}},
         {3},
         {{"Ten percent", Kind::Percent, 10, 500}, {"Five off", Kind::Flat, 5, 0}},
         7.5,
         0,
         2.5,
         [](Shop&) {}},
        {"the rule deleted while offline",
         {{"Cup", 33.33}},
         {7},
         {{"Spend200", Kind::Flat, 12.5, 200}},
         7.5,
         0,
         0,
         [](Shop& shop) {
             // Seven cups at 33.33 make 233.31, past the rule's 200. The sale must keep the 12.50
             // off and the rule's name although the rule is gone.
             EXPECT_EQ(shop.api.del("/api/discounts/r-Spend200", shop.owner).status, 200);
         }},
        {"the rule switched off and a better one added while offline",
         {{"Jug", 80}},
         {5},
         {{"SevenPercent", Kind::Percent, 7, 100}},
         5,
         0,
         0,
         [](Shop& shop) {
             // Five jugs at 80 make 400, so the till's 7 percent gave 28 off. The rule added next
             // would give 200, and recomputing the choice on arrival would show at once.
             EXPECT_EQ(
                 shop.api.put("/api/discounts/r-SevenPercent", {{"active", false}}, shop.owner)
                     .status,
                 200);
             addRule(shop.server, "Half off", 0, "PERCENT", 50);
         }},
        {"a price changed while offline",
         {{"Kettle", 19.99}, {"Toaster", 45}},
         {3, 1},
         {},
         7.5,
         0,
         0,
         [](Shop& shop) {
             // The till's subtotal is 3 × 19.99 + 45 = 104.97; at the new price it would be
             // 119.97.
             runSql(shop.server, "UPDATE products SET selling_price = 24.99 WHERE id = 'p-Kettle'");
         }},
        {"the tax rate changed while offline",
         {{"Fork", 7}},
         {1},
         {},
         7.5,
         0,
         0,
         [](Shop& shop) { shop.setTaxRate(20); }},
        {"a product deleted while offline",
         {{"Spoon", 4.5}, {"Ladle", 12}},
         {2, 1},
         {{"Small", Kind::Flat, 1, 10}},
         7.5,
         0,
         0,
         [](Shop& shop) {
             // Two spoons and a ladle make 21, of which 12 belong to the product deleted here. Its
             // line must still count in full.
             EXPECT_EQ(shop.api.del("/api/products/p-Ladle", shop.owner).status, 200);
         }},
    };
    // One shop serves all the cases, so product names must differ between them: the ids are made
    // from the names.
    Shop shop;
    const std::time_t soldAt = std::time(nullptr) - 2 * kHour;
    for (const auto& c : cases) {
        // Clears what earlier cases left, such as "Half off". Otherwise the service would hold
        // rules that this case's till never loaded.
        runSql(shop.server, "DELETE FROM discount_rules");
        // Set anew for each case, as one of them leaves the service at 20 percent.
        shop.setTaxRate(c.taxRate);
        TillCart cart{{}, c.rules, c.taxRate, c.cashierDiscount, c.charge};
        for (std::size_t i = 0; i < c.products.size(); ++i)
            cart.lines.push_back({addProduct(shop.server, c.products[i]),
                                  c.products[i].sellingPrice, c.quantities[i]});
        // The service starts with the same rules as the cart, so that any difference at sending
        // time comes from whileOffline alone.
        for (const auto& rule : c.rules)
            addRule(shop.server, rule.name, rule.minAmount,
                    rule.kind == Kind::Percent ? "PERCENT" : "FLAT", rule.value);
        // Must come before whileOffline: the queued sale is a snapshot of what the customer paid,
        // and the change has to find it already priced.
        const QueuedSale queued = queue(cart, soldAt);
        c.whileOffline(shop);

        const auto answer = shop.send(queued.body);
        ASSERT_EQ(answer.status, 201) << c.label << ": " << answer.raw;
        const auto& receipt = answer.body["receipt"];
        // Compared with ==, so the service must reach the same double and not merely one that
        // prints the same.
        EXPECT_EQ(receipt["subtotal"].get<double>(), queued.printed.subtotal) << c.label;
        // The body sends the chosen amount as it is, while the receipt shows no more than the
        // subtotal: a discount of 12 on goods worth 10 would appear as 10.
        EXPECT_EQ(receipt["discountAmount"].get<double>(),
                  std::min(queued.discount.amount, queued.printed.subtotal))
            << c.label;
        EXPECT_EQ(receipt["taxAmount"].get<double>(), queued.printed.taxAmount) << c.label;
        EXPECT_EQ(receipt["total"].get<double>(), queued.printed.total) << c.label;
        const Json rule =
            queued.discount.ruleName ? Json(*queued.discount.ruleName) : Json(nullptr);
        EXPECT_EQ(answer.body["appliedDiscountRule"], rule) << c.label;
        EXPECT_EQ(receipt["offline"], true) << c.label;
        EXPECT_EQ(receipt["soldAt"], queued.body["soldAt"]) << c.label;

        const std::string id = receipt["id"];
        // The stored row is read apart from the answer: a receipt with the right total would not
        // prove that the right total was saved.
        const auto sql = brisklane::server::db::openSession(shop.server.databaseUrl());
        double storedTotal = 0;
        *sql << "SELECT total FROM sales WHERE id = :id", soci::use(id), soci::into(storedTotal);
        EXPECT_EQ(storedTotal, queued.printed.total) << c.label;
    }
}

// The body names a line by product id, quantity and unit price alone. The name and cost of a
// product deleted in the meantime must therefore come from what the service has kept of it.
TEST(OfflineSales, ALineOfADeletedProductKeepsItsNameAndCostAndTakesNoStock) {
    Shop shop;
    // The third value is the opening stock and the last one the unit cost; the stock and profit
    // checks below rest on them.
    const auto kept = addProduct(shop.server, {"Soap", 2.5, 10, false, false, 1});
    const auto gone = addProduct(shop.server, {"Candle", 6, 10, false, false, 4});
    // Sold earlier today, whatever the hour: the overview below counts today's profit.
    const std::time_t now = std::time(nullptr);
    // At 14:00 this is an hour ago. At 00:10, an hour ago would be yesterday, so half of the 600
    // seconds since midnight is taken instead and the sale falls at 00:05.
    const std::time_t soldAt =
        now - std::min<std::time_t>(kHour, sales::secondsIntoLocalDay(now) / 2);
    const auto queued = queueLines({{kept, 2.5, 2}, {gone, 6, 3}}, soldAt);
    ASSERT_EQ(shop.api.del("/api/products/" + gone, shop.owner).status, 200);

    const auto answer = shop.send(queued.body);
    ASSERT_EQ(answer.status, 201) << answer.raw;
    // The receipt keeps the order of the body's items, so index 1 is the deleted candle.
    EXPECT_EQ(answer.body["receipt"]["items"][1],
              Json::parse(R"({"productId": "p-Candle", "name": "Candle", "quantity": 3,
                              "unitPrice": 6.0, "lineTotal": 18.0})"));
    EXPECT_EQ(stockOf(shop.server, kept), 8);
    // Recording the sale must not bring the deleted product back into the catalogue.
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM products WHERE id = 'p-Candle'"), 0);
    // Its cost counts in the profit as for any line: 5 + 18 − (2 × 1 + 3 × 4).
    EXPECT_EQ(shop.api.get("/api/analytics/overview", shop.owner).body["today"]["profit"], 9.0);
    // Voiding it gives back the stock of what is still in the catalogue.
    const std::string id = answer.body["receipt"]["id"];
    EXPECT_EQ(shop.api.post("/api/sales/" + id + "/void", Json::object(), shop.owner).status, 200);
    // The two soaps return, 8 + 2 = 10, and the candle's missing row does not make the void fail.
    EXPECT_EQ(stockOf(shop.server, kept), 10);
}

TEST(OfflineSales, SoldAtIsAnyTimeWithItsOffsetFromSevenDaysAgoToFiveMinutesAhead) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Pen", 1, 100});
    const std::time_t now = std::time(nullptr);
    // One body serves all the cases with just its time replaced. It is sent without a key, so each
    // sending is a sale of its own.
    Json body = queueLines({{product, 1, 1}}, now).body;
    struct Case {
        const char* label;
        std::string soldAt;
        // The moment that the text stands for, worked out separately from it.
        std::time_t instant;
    };
    // The two cases near the limits keep a margin, ten minutes inside the seven days and one
    // minute inside the five ahead, because "now" is read once and the clock runs on while the
    // cases are sent.
    const std::vector<Case> cases = {
        {"local with offset", tillTime(now - kHour), now - kHour},
        {"UTC with milliseconds", brisklane::server::isoTime(now - 2 * kHour), now - 2 * kHour},
        {"another zone, west",
         [&] {
             std::tm utc{};
             // Five hours are taken off so that gmtime_r yields the wall clock at -05:00. With now
             // at 12:00 UTC the instant is 09:00 and the text says 04:00:00.5-05:00.
             const std::time_t west = now - 3 * kHour - 5 * kHour;
             gmtime_r(&west, &utc);
             char text[40];
             std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.5-05:00", &utc);
             return std::string(text);
         }(),
         now - 3 * kHour},
        {"nearly seven days ago", tillTime(now - 7 * kDay + 10 * 60), now - 7 * kDay + 10 * 60},
        {"a till clock a little fast", tillTime(now + 4 * 60), now + 4 * 60},
    };
    for (const auto& c : cases) {
        body["soldAt"] = c.soldAt;
        const auto answer = shop.send(body);
        ASSERT_EQ(answer.status, 201) << c.label << ": " << answer.raw;
        // "soldAt" comes back exactly as it was sent, whatever its zone or fraction, while
        // "createdAt" is the same instant in the service's local time.
        EXPECT_EQ(answer.body["receipt"]["soldAt"], c.soldAt) << c.label;
        EXPECT_EQ(answer.body["receipt"]["createdAt"], tillTime(c.instant)) << c.label;
        const std::string id = answer.body["receipt"]["id"];
        const auto sql = brisklane::server::db::openSession(shop.server.databaseUrl());
        std::string createdAt;
        // Starts as null, so i_ok below shows that the row really holds a time of receipt. SOCI
        // would throw on a null column read without an indicator.
        soci::indicator received = soci::i_null;
        std::string receivedAt;
        *sql << "SELECT created_at, received_at FROM sales WHERE id = :id", soci::use(id),
            soci::into(createdAt), soci::into(receivedAt, received);
        // Stored in UTC to the whole second: the half second of the western case is dropped.
        EXPECT_EQ(createdAt, brisklane::server::isoTime(c.instant)) << c.label;
        EXPECT_EQ(received, soci::i_ok) << c.label;
    }
}

TEST(OfflineSales, BodiesThatCannotBeRecordedAreRefusedAndWriteNothing) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Rice", 40, 10});
    const auto supervisor = addAccount(shop.server, "SUPERVISOR", "sup@shop.test");
    const auto desk = addAccount(shop.server, "FRONT_DESK", "desk@shop.test");
    const std::string deskId = accountIdOf(shop.server, "desk@shop.test");
    const std::time_t now = std::time(nullptr);
    // A body that would be accepted. Each case departs from it in one respect, so that the refusal
    // can be put down to that.
    const Json good = queueLines({{product, 40, 1}}, now - kHour).body;
    const auto with = [&](const std::string& pointer, const Json& value) {
        Json body = good;
        // Indexing by pointer replaces the member or creates it. The cases with "/cashierId" need
        // the second, since the good body names no cashier.
        body[Json::json_pointer(pointer)] = value;
        return body;
    };
    const auto without = [&](const std::string& pointer) {
        Json body = good;
        const Json::json_pointer member(pointer);
        // For "/items/0/unitPrice" the parent is the first item and the last part is the key
        // erased from it. This works for members of objects, not for places in an array.
        body[member.parent_pointer()].erase(member.back());
        return body;
    };
    const std::string soldAtRule = "\"soldAt\" must be the time of the sale with its offset from "
                                   "UTC, e.g. 2027-01-02T14:05:09+01:00.";
    struct Case {
        const char* label;
        Json body;
        std::string token;
        int status;
        std::string error; // empty: any sentence will do
    };
    // The times out of range lie a minute past their limits, at seven days and at five minutes
    // ahead. Cash falls short because the good body was queued as CARD and has no amount tendered.
    // An unknown cashier is 404 for the owner, while naming somebody else's account is 403 for the
    // other roles.
    const std::vector<Case> cases = {
        {"soldAt missing", without("/soldAt"), shop.owner, 400, soldAtRule},
        {"soldAt without its offset", with("/soldAt", "2027-01-02T14:05:09"), shop.owner, 400,
         soldAtRule},
        {"soldAt a date only", with("/soldAt", "2027-01-02"), shop.owner, 400, soldAtRule},
        {"soldAt not a real day", with("/soldAt", "2027-02-30T14:05:09+01:00"), shop.owner, 400,
         soldAtRule},
        {"soldAt an offset without a colon", with("/soldAt", "2027-01-02T14:05:09+0100"),
         shop.owner, 400, soldAtRule},
        {"soldAt at hour 24", with("/soldAt", "2027-01-02T24:00:00+01:00"), shop.owner, 400,
         soldAtRule},
        {"soldAt finer than nanoseconds", with("/soldAt", "2027-01-02T14:05:09.1234567890Z"),
         shop.owner, 400, soldAtRule},
        {"soldAt a number", with("/soldAt", 1735826709), shop.owner, 400, soldAtRule},
        {"soldAt over seven days ago", with("/soldAt", tillTime(now - 7 * kDay - 60)), shop.owner,
         400, "This sale was made more than 7 days ago (\"soldAt\"), too long ago to record."},
        {"soldAt over five minutes ahead", with("/soldAt", tillTime(now + 6 * 60)), shop.owner, 400,
         "This sale's time (\"soldAt\") is ahead of the service's clock: check the date and time "
         "on the till."},
        {"a product that never existed", with("/items/0/productId", "p-never"), shop.owner, 400,
         "A product in this sale was never in the catalogue, so the sale cannot be recorded."},
        {"quantity 0", with("/items/0/quantity", 0), shop.owner, 400, ""},
        {"quantity 1.5", with("/items/0/quantity", 1.5), shop.owner, 400, ""},
        {"unitPrice missing", without("/items/0/unitPrice"), shop.owner, 400,
         "\"unitPrice\" must be a number."},
        {"unitPrice below 0", with("/items/0/unitPrice", -1), shop.owner, 400,
         "Each item's unit price (\"unitPrice\") must be 0 or more."},
        {"taxRate missing", without("/taxRate"), shop.owner, 400,
         "\"taxRate\" must be a number from 0 to 100."},
        {"taxRate above 100", with("/taxRate", 101), shop.owner, 400,
         "\"taxRate\" must be a number from 0 to 100."},
        {"discountAmount missing", without("/discountAmount"), shop.owner, 400,
         "\"discountAmount\" must be a number."},
        {"appliedDiscountRule a number", with("/appliedDiscountRule", 5), shop.owner, 400, ""},
        {"offline not a boolean", with("/offline", "yes"), shop.owner, 400, ""},
        {"an unknown cashier", with("/cashierId", "no-such-account"), shop.owner, 404,
         "The cashier of this sale (\"cashierId\") has no account here."},
        {"another's sale sent by a supervisor", with("/cashierId", deskId), supervisor, 403,
         "You don't have permission to do that."},
        {"another's sale sent by the front desk",
         with("/cashierId", accountIdOf(shop.server, "sup@shop.test")), desk, 403,
         "You don't have permission to do that."},
        {"cash short of the total", with("/paymentMethod", "CASH"), shop.owner, 400,
         "Amount tendered is less than the total due."},
    };
    for (const auto& c : cases) {
        const auto answer = shop.send(c.body, c.token);
        EXPECT_EQ(answer.status, c.status) << c.label << ": " << answer.raw;
        // Stops before the lookup of "error", which would throw on a body that is not an object.
        ASSERT_TRUE(answer.body.is_object()) << c.label;
        ASSERT_TRUE(answer.body["error"].is_string()) << c.label;
        if (!c.error.empty()) {
            EXPECT_EQ(answer.body["error"], c.error) << c.label;
        }
    }
    // Checked once after all the cases: a sale, a line or a change of stock left behind by any of
    // them would show here.
    EXPECT_EQ(shop.sales(), 0);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sale_items"), 0);
    EXPECT_EQ(stockOf(shop.server, product), 10);
    EXPECT_EQ(shop.activity("SALE_").size(), 0u);
}

TEST(OfflineSales, OnlyAnAdminRecordsAnotherAccountsSaleForThatAccountWhileItWasActive) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Tea", 3, 50});
    const auto admin = addAccount(shop.server, "ADMIN", "admin@shop.test");
    const auto supervisor = addAccount(shop.server, "SUPERVISOR", "sup@shop.test");
    addAccount(shop.server, "FRONT_DESK", "desk@shop.test");
    const std::string deskId = accountIdOf(shop.server, "desk@shop.test");
    std::string deskCode;
    {
        const auto sql = brisklane::server::db::openSession(shop.server.databaseUrl());
        *sql << "SELECT staff_code FROM accounts WHERE id = :id", soci::use(deskId),
            soci::into(deskCode);
    }
    const std::time_t now = std::time(nullptr);
    // The time is a parameter because the last part of the test needs one sale from before the
    // cashier's deactivation and one from after it.
    const auto deskSale = [&](std::time_t soldAt) {
        Json body = queueLines({{product, 3, 1}}, soldAt).body;
        body["cashierId"] = deskId;
        return body;
    };

    // A supervisor names itself: its own sale, as when it sends without a name.
    Json own = queueLines({{product, 3, 1}}, now - kHour).body;
    // Naming a cashier is not in itself reserved for admins: what the previous test sees refused
    // with 403 is naming another account.
    own["cashierId"] = accountIdOf(shop.server, "sup@shop.test");
    const auto ownSale = shop.send(own, supervisor);
    ASSERT_EQ(ownSale.status, 201) << ownSale.raw;
    EXPECT_EQ(ownSale.body["receipt"]["cashierName"], "SUPERVISOR person");

    const auto byAdmin = shop.send(deskSale(now - 2 * kHour), admin);
    ASSERT_EQ(byAdmin.status, 201) << byAdmin.raw;
    EXPECT_EQ(byAdmin.body["receipt"]["cashierName"], "FRONT_DESK person");
    // The total is that of the cashier named, not of the sender. The supervisor's own sale of 3 is
    // recorded already and must not be added to it.
    EXPECT_EQ(byAdmin.body["receipt"]["cashierDailyTotal"], 3.0);
    const auto listed = shop.api.get("/api/sales", shop.owner).body["sales"];
    // Looked up by id because the list also holds the supervisor's sale.
    const auto recorded = std::ranges::find_if(
        listed, [&](const Json& sale) { return sale["id"] == byAdmin.body["receipt"]["id"]; });
    ASSERT_NE(recorded, listed.end());
    EXPECT_EQ((*recorded)["cashier"],
              Json({{"name", "FRONT_DESK person"}, {"staffCode", deskCode}}));
    EXPECT_EQ((*recorded)["offline"], true);
    // Two offline sales are logged by now and the newest comes first. The actor is the admin who
    // sent it, and the cashier is named in the text.
    const auto logged = shop.activity("SALE_OFFLINE")[0];
    EXPECT_EQ(logged["actorName"], "ADMIN person");
    EXPECT_TRUE(logged["metadata"].get<std::string>().find(" by FRONT_DESK person, sent 2 h ") !=
                std::string::npos)
        << logged;

    // Deactivated now: a sale made before still counts, one made after does not.
    ASSERT_EQ(shop.api.put("/api/staff/" + deskId, {{"active", false}}, shop.owner).status, 200);
    EXPECT_EQ(shop.send(deskSale(now - kHour), shop.owner).status, 201);
    // Two minutes ahead is later than the deactivation just made, yet within the five minutes
    // allowed for a fast clock. The refusal is thus the cashier's 409 and not the 400 for a wrong
    // time.
    const auto afterwards = shop.send(deskSale(std::time(nullptr) + 2 * 60), shop.owner);
    EXPECT_EQ(afterwards.status, 409) << afterwards.raw;
    EXPECT_EQ(afterwards.body["error"], "This sale's cashier was deactivated before the sale was "
                                        "made, so it cannot be recorded.");
    // The supervisor's sale and two for the front desk; the one refused with 409 left no row.
    EXPECT_EQ(shop.sales(), 3);
}

TEST(OfflineSales, OneKeyIsOneSaleWhoeverSendsItAndHoweverOften) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Tea", 3, 50});
    const auto admin = addAccount(shop.server, "ADMIN", "admin@shop.test");
    const auto desk = addAccount(shop.server, "FRONT_DESK", "desk@shop.test");
    Json body = queueLines({{product, 3, 2}}, std::time(nullptr) - kHour).body;

    const auto first = postWithKey(shop.server, desk, body, "queued-1");
    ASSERT_EQ(first.status, 201) << first.raw;
    const auto again = postWithKey(shop.server, desk, body, "queued-1");
    // 200 instead of 201 tells the till that the sale was there already, and the body is the first
    // answer again, receipt included.
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, first.body);

    // The cashier's sign-in expired meanwhile and an admin sends the same queued sale.
    body["cashierId"] = accountIdOf(shop.server, "desk@shop.test");
    const auto forDesk = postWithKey(shop.server, admin, body, "queued-1");
    EXPECT_EQ(forDesk.status, 200) << forDesk.raw;
    EXPECT_EQ(forDesk.body, first.body);

    // A sale the service recorded as it was made, whose answer the till never got.
    const auto online = postWithKey(shop.server, desk, cartBody({{product, 1}}), "queued-2");
    ASSERT_EQ(online.status, 201) << online.raw;
    // The queued body asks for two, the recorded sale was for one. The answer is that of the
    // recorded sale, and nothing of the second body is applied.
    const auto queuedCopy = postWithKey(shop.server, desk, body, "queued-2");
    EXPECT_EQ(queuedCopy.status, 200);
    EXPECT_EQ(queuedCopy.body, online.body);

    EXPECT_EQ(shop.sales(), 2);
    // 50 − 2 for "queued-1" − 1 for "queued-2"; the repeated sendings took no stock.
    EXPECT_EQ(stockOf(shop.server, product), 47);
    // "queued-2" was recorded online, so its offline copy adds no entry.
    EXPECT_EQ(shop.activity("SALE_OFFLINE").size(), 1u);
}

TEST(OfflineSales, ASaleMadeYesterdayAndSentTodayCountsOnYesterday) {
    Shop shop;
    const auto product = addProduct(shop.server, {"Bread", 10, 100});
    const std::time_t now = std::time(nullptr);
    // At 15:30, taking off the 15 h 30 min since midnight and 12 h more gives noon yesterday. Noon
    // is far enough from either midnight for the sale an hour earlier to fall on the same day.
    const std::time_t yesterdayNoon = now - sales::secondsIntoLocalDay(now) - 12 * kHour;
    const auto yesterday = sales::localDayOf(yesterdayNoon);

    ASSERT_EQ(shop.send(cartBody({{product, 1}})).status, 201); // today, 10
    const auto early = shop.send(queueLines({{product, 10, 2}}, yesterdayNoon - kHour).body);
    ASSERT_EQ(early.status, 201) << early.raw;
    const auto late = shop.send(queueLines({{product, 10, 3}}, yesterdayNoon, "CASH").body);
    ASSERT_EQ(late.status, 201) << late.raw;
    // The cashier's total of the day the sale was made: yesterday's 20 and this 30.
    EXPECT_EQ(late.body["receipt"]["cashierDailyTotal"], 50.0);
    EXPECT_EQ(late.body["receipt"]["createdAt"], tillTime(yesterdayNoon));

    // The report covers today, so yesterday's 50 stays out of it although it was sent today.
    const auto z = shop.api.get("/api/sales/z-report", shop.owner).body;
    EXPECT_EQ(z["grossTotal"], 10.0) << z;
    EXPECT_EQ(z["transactionCount"], 1) << z;
    const auto overview = shop.api.get("/api/analytics/overview", shop.owner).body;
    EXPECT_EQ(overview["yesterday"]["grossSales"], 50.0) << overview;
    EXPECT_EQ(overview["today"]["grossSales"], 10.0) << overview;
    const std::string day = sales::dayText(yesterday);
    // The same day at both ends selects that whole day, so both bounds are inclusive.
    const auto listed =
        shop.api.get("/api/sales?from=" + day + "&to=" + day, shop.owner).body["sales"];
    ASSERT_EQ(listed.size(), 2u) << listed;
    EXPECT_EQ(listed[0]["id"], late.body["receipt"]["id"]);
    EXPECT_EQ(listed[1]["id"], early.body["receipt"]["id"]);
    // Today's sale was the first of the three to be recorded and still heads the list: the order
    // follows the time of sale, not the time of arrival.
    EXPECT_EQ(shop.api.get("/api/sales", shop.owner).body["sales"][0]["offline"], false);
}

TEST(OfflineSales, TheLogSaysWhenTheSaleWasMadeAndWhichPricesDiffered) {
    Shop shop;
    const auto mug = addProduct(shop.server, {"Mug", 12.5, 100});
    const auto cup = addProduct(shop.server, {"Cup", 4, 100});
    // Thirty seconds beyond three full hours: the log drops seconds, so it reads "3 h 0 min" as
    // long as the sale arrives within about half a minute.
    const std::time_t soldAt = std::time(nullptr) - 3 * kHour - 30;
    const auto queued = queueLines({{mug, 12.5, 2}, {cup, 4, 1}}, soldAt, "CASH");
    // Changed after the sale was queued, and for the mug alone: the cup's price still agrees and
    // must not be logged.
    runSql(shop.server, "UPDATE products SET selling_price = 14 WHERE id = 'p-Mug'");

    ASSERT_EQ(shop.send(queued.body).status, 201);
    const std::string soldText = tillTime(soldAt);
    const auto offline = shop.activity("SALE_OFFLINE");
    ASSERT_EQ(offline.size(), 1u);
    // The date is the first ten characters of the time and the hour and minute are the five after
    // the "T", as in 2027-01-02 14:05. The amount is 2 × 12.50 + 4.
    EXPECT_EQ(offline[0]["metadata"], "sold " + soldText.substr(0, 10) + " " +
                                          soldText.substr(11, 5) + ", sent 3 h 0 min later, " +
                                          "29.00 CASH");
    const auto differs = shop.activity("SALE_PRICE_DIFFERS");
    ASSERT_EQ(differs.size(), 1u);
    EXPECT_EQ(differs[0]["metadata"], "Mug: sold at 12.50, now 14.00");
    // An offline sale is logged under its own action in place of the usual one, not in addition to
    // it.
    EXPECT_EQ(shop.activity("SALE_CREATE").size(), 0u);
}

// Returns of sold goods: the refund that gives back tax and discount as they were charged, stock,
// refusals that record nothing, returns of one sale from two desks at once, idempotent retries,
// the sale record, the Z report and the overview net of refunds, reprints, and backups.

#include "sales_fixture.h"

#include <cmath>
#include <thread>
#include <tuple>

using namespace brisklane::testing;

namespace {

// Initialising a namespace-scope constant registers the environment before main runs, so it is in
// place before googletest starts any test. Googletest owns the object from then on, so nothing
// here deletes it. The check for a "+01:00" offset on a return's createdAt depends on this zone.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

// One running server with a signed-in owner, built afresh by each test. The members initialise in
// the order they are declared, and that order matters: api is built on server, and owner comes
// from a sign-in made through api.
struct Shop {
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    // The ASSERT ends only this helper, not the test that called it. A failed change is reported,
    // but the calling test carries on with the old rate.
    void setTaxRate(double rate) {
        ASSERT_EQ(api.put("/api/settings", {{"taxRate", rate}}, owner).status, 200);
    }
    // Sells the lines by card and gives the receipt.
    Json sell(const std::vector<std::pair<std::string, int>>& lines, double discount = 0,
              double charge = 0) {
        // EXPECT is used below because googletest's ASSERT macros return without a value, which a
        // function returning Json cannot do.
        Json body = cartBody(lines);
        body["discountAmount"] = discount;
        body["consumptionCharge"] = charge;
        const auto answer = api.post("/api/sales", body, owner);
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["receipt"];
    }
    Answer giveBack(const std::string& saleId, const Json& body) {
        return api.post("/api/sales/" + saleId + "/returns", body, owner);
    }
    // Reads the sale back through the list of sales rather than from the answer to a return, so
    // the tests see what was recorded. An id that is not in the list gives a null Json.
    Json saleRecord(const std::string& saleId) {
        const auto list = api.get("/api/sales", owner);
        for (const auto& sale : list.body["sales"])
            if (sale["id"] == saleId)
                return sale;
        return Json();
    }
    Json activity(const std::string& action) {
        return api.get("/api/activity-log?action=" + action, owner).body["logs"];
    }
};

// Builds a well-formed return request from (product id, quantity, restock) lines. The note starts
// as null; tests that need a note or a malformed member change the result afterwards.
Json returnBody(const std::vector<std::tuple<std::string, int, bool>>& lines,
                const std::string& method = "CASH", const std::string& reason = "CHANGED_MIND") {
    // Starting from an explicit array makes a call with no lines send "items": [] rather than
    // null, which the empty-list refusal needs.
    Json items = Json::array();
    for (const auto& [id, quantity, restock] : lines)
        items.push_back({{"productId", id}, {"quantity", quantity}, {"restock", restock}});
    return Json{{"items", items}, {"reason", reason}, {"note", nullptr}, {"refundMethod", method}};
}

// A return with an Idempotency-Key header (none when empty).
Answer postReturnWithKey(const TestServer& server, const std::string& token,
                         const std::string& saleId, const Json& body, const std::string& key) {
    // A new Api for each call means the threads of the concurrent tests share only the server, not
    // a client.
    return Api(server).postWithKey("/api/sales/" + saleId + "/returns", body, token, key);
}

} // namespace

// Runs each case as a real sale followed by its returns in order. The order matters: a part return
// gets its rounded share, while the one that takes the last goods gets whatever is left of the
// total, the charge included.
TEST(Returns, RefundsGiveBackTaxDiscountAndChargeAsTheSaleChargedThem) {
    struct Case {
        const char* label;
        std::vector<std::pair<double, int>> lines; // price, quantity
        double discount, taxRate, charge;
        // The first number is an index into this case's lines, not a product id; the ids exist
        // only once the products are added in the loop below.
        std::vector<std::vector<std::pair<int, int>>> returns; // (line, quantity) per return
        std::vector<double> refunds;                           // one per return
    };
    // The refunds are worked out by hand from the sale's total. For the two-line case, 3 × 12.50 +
    // 3 × 0.10 is 37.80, less 2.25 is 35.55, with 5% tax 37.33, and with the charge 62.83. For the
    // three-part case, 99.99 with 7.5% tax is 107.49, which splits evenly into 35.83 each. For the
    // charge case, the first of three units gives 100 and the last two give 200 + 50.
    const std::vector<Case> cases = {
        {"VAT comes back with the goods", {{1000, 2}}, 0, 7.5, 0, {{{0, 1}}}, {1075}},
        // 1988.75 ÷ 2 is 994.375: the half cent goes away from zero, and the last part refunds
        // what is left, so the two add up to the total.
        {"a discount, in two parts, at half a cent",
         {{1000, 2}},
         150,
         7.5,
         0,
         {{{0, 1}}, {{0, 1}}},
         {994.38, 994.37}},
        {"the charge comes back with the last goods",
         {{100, 3}},
         0,
         0,
         50,
         {{{0, 1}}, {{0, 2}}},
         {100, 250}},
        {"in three parts to the cent",
         {{33.33, 3}},
         0,
         7.5,
         0,
         {{{0, 1}}, {{0, 1}}, {{0, 1}}},
         {35.83, 35.83, 35.83}},
        {"two lines at once refund the whole total",
         {{12.5, 3}, {0.1, 3}},
         2.25,
         5,
         25.5,
         {{{1, 3}, {0, 3}}},
         {62.83}},
        {"a free sale refunds nothing", {{0, 2}}, 0, 7.5, 0, {{{0, 1}}, {{0, 1}}}, {0, 0}},
        {"a discount above the subtotal leaves only the charge",
         {{30, 2}},
         80,
         7.5,
         10,
         {{{0, 1}}, {{0, 1}}},
         {0, 10}},
    };
    Shop shop;
    // Counts on across all cases, because they share one shop and a product's id is made from its
    // name, as "p-Peak Milk 400g" in the next test shows. Restarting it for each case would repeat
    // ids.
    int n = 0;
    for (const auto& c : cases) {
        // Must come before the sale, since the rate in force then decides the tax that the refunds
        // give back.
        shop.setTaxRate(c.taxRate);
        std::vector<std::pair<std::string, int>> lines;
        for (const auto& [price, quantity] : c.lines)
            lines.emplace_back(addProduct(shop.server, {"item" + std::to_string(n++), price}),
                               quantity);
        const Json receipt = shop.sell(lines, c.discount, c.charge);
        // Sums the expected refunds, so the last check of the case compares the sale's running
        // total with the table and not with the server's own answers.
        double refunded = 0;
        for (std::size_t r = 0; r < c.returns.size(); ++r) {
            std::vector<std::tuple<std::string, int, bool>> back;
            for (const auto& [line, quantity] : c.returns[r])
                back.emplace_back(lines[line].first, quantity, true);
            const auto answer = shop.giveBack(receipt["id"], returnBody(back));
            // Stops the test on a refusal, because what later returns of the sale should refund
            // depends on this one having been recorded.
            ASSERT_EQ(answer.status, 201) << c.label << ": " << answer.raw;
            const auto& record = answer.body["return"];
            EXPECT_DOUBLE_EQ(record["refundTotal"].get<double>(), c.refunds[r])
                << c.label << ", return " << r;
            // The refunds of the single lines must add up to the return's total exactly. Summing
            // whole cents keeps binary fractions out of the comparison: 62.83 is compared as 6283.
            long long lineCents = 0;
            for (const auto& item : record["items"])
                lineCents += std::llround(item["refund"].get<double>() * 100);
            EXPECT_EQ(lineCents, std::llround(c.refunds[r] * 100)) << c.label << ", return " << r;
            refunded += c.refunds[r];
        }
        const auto sale = shop.saleRecord(receipt["id"]);
        EXPECT_EQ(sale["returns"].size(), c.returns.size()) << c.label;
        EXPECT_DOUBLE_EQ(sale["refundedTotal"].get<double>(), refunded) << c.label;
    }
}

// One return carries three lines that differ in what happens to stock: goods put back, goods kept
// out, and a product with unlimited stock. The record is then followed through the answer, the
// sale and the activity log.
TEST(Returns, AReturnPutsBackOnlyRestockedGoodsAndIsRecordedOnTheSale) {
    Shop shop;
    const auto milk = addProduct(shop.server, {"Peak Milk 400g", 450, 10});
    const auto bread = addProduct(shop.server, {"Bread", 300, 10});
    // The quantity of 5 is there to show that neither the sale nor the restocking return moves the
    // count of an unlimited product.
    const auto water = addProduct(
        shop.server, {.name = "Water", .sellingPrice = 100, .stockQty = 5, .unlimitedStock = true});
    const Json receipt = shop.sell({{milk, 3}, {bread, 2}, {water, 1}});
    const std::string saleId = receipt["id"];

    Json body =
        returnBody({{milk, 1, true}, {bread, 2, false}, {water, 1, true}}, "TRANSFER", "DAMAGED");
    // The spaces around the text must be gone from the recorded note, while those inside it stay.
    body["note"] = "  Torn wrapper  ";
    const auto answer = shop.giveBack(saleId, body);
    ASSERT_EQ(answer.status, 201) << answer.raw;
    const Json& record = answer.body["return"];
    EXPECT_EQ(record["saleId"], saleId);
    // Comparing the whole array also fixes the order of the items, which is that of the request,
    // and rules out extra members.
    EXPECT_EQ(record["items"], Json::parse(R"([
        {"productId": "p-Peak Milk 400g", "name": "Peak Milk 400g", "quantity": 1,
         "unitPrice": 450.0, "refund": 450.0, "restock": true},
        {"productId": "p-Bread", "name": "Bread", "quantity": 2, "unitPrice": 300.0,
         "refund": 600.0, "restock": false},
        {"productId": "p-Water", "name": "Water", "quantity": 1, "unitPrice": 100.0,
         "refund": 100.0, "restock": true}])"));
    // 450 for one milk, 2 × 300 for the bread and 100 for the water. Bread that is not restocked
    // is still refunded in full.
    EXPECT_EQ(record["refundTotal"], 1150.0);
    EXPECT_EQ(record["refundMethod"], "TRANSFER");
    EXPECT_EQ(record["reason"], "DAMAGED");
    EXPECT_EQ(record["note"], "Torn wrapper");
    EXPECT_EQ(record["cashier"]["name"], "Ada Owner");
    EXPECT_TRUE(record["cashier"]["staffCode"].is_string());
    // The date and time to the second, as in 2001-01-01T10:00:00, take 19 characters. What follows
    // must be exactly the offset, so a fraction of a second or a "Z" would fail here.
    EXPECT_EQ(record["createdAt"].get<std::string>().substr(19), "+01:00");

    EXPECT_EQ(stockOf(shop.server, milk), 8);  // 10 − 3 sold + 1 restocked
    EXPECT_EQ(stockOf(shop.server, bread), 8); // damaged: stays out
    EXPECT_EQ(stockOf(shop.server, water), 5); // unlimited: as it was

    const auto sale = shop.saleRecord(saleId);
    // The sale must list the very object that the return answered with, so the two views cannot
    // drift apart.
    EXPECT_EQ(sale["returns"], Json::array({record}));
    EXPECT_EQ(sale["refundedTotal"], 1150.0);
    // Returns do not change the status of a sale; they show only in its returns and refundedTotal.
    EXPECT_EQ(sale["status"], "COMPLETED");

    const auto logged = shop.activity("SALE_RETURN");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["actorName"], "Ada Owner");
    EXPECT_EQ(logged[0]["metadata"], "sale " + saleId + ": refund 1150.00 TRANSFER, DAMAGED");

    // Milk has 2 left to return; a second return is listed after the first.
    ASSERT_EQ(shop.giveBack(saleId, returnBody({{milk, 2, true}})).status, 201);
    const auto later = shop.saleRecord(saleId);
    ASSERT_EQ(later["returns"].size(), 2u);
    EXPECT_EQ(later["returns"][0], record);
    // 1150 from the first return plus 2 × 450 for the remaining milk.
    EXPECT_EQ(later["refundedTotal"], 2050.0);
}

// Prepares one sale of three units with one already returned, and one voided sale, then sends
// requests that must all be refused. The counts at the end must still be those of the preparation
// alone.
TEST(Returns, RefusalsSayWhyAndChangeNothing) {
    Shop shop;
    const auto milk = addProduct(shop.server, {"Peak Milk 400g", 450, 10});
    const auto other = addProduct(shop.server, {"Other", 10, 10});
    const std::string saleId = shop.sell({{milk, 3}})["id"];
    ASSERT_EQ(shop.giveBack(saleId, returnBody({{milk, 1, true}})).status, 201);
    const std::string voided = shop.sell({{milk, 1}})["id"];
    ASSERT_EQ(shop.api.post("/api/sales/" + voided + "/void", Json::object(), shop.owner).status,
              200);

    struct Case {
        const char* label;
        std::string saleId;
        // Kept as text so that a case can send something no Json value could produce, such as a
        // list that is cut off.
        std::string body; // the raw body
        int status;
        std::string error; // empty: only the member's name is checked
        std::string names = {};
    };
    const auto body = [](const Json& b) { return b.dump(); };
    // Three sold less one returned leaves 2. The same message is expected when 1 and 2 are asked
    // for on separate lines, so the server has to add up the quantities of a product before it
    // compares them.
    const std::string more = "You can return at most 2 of “Peak Milk 400g”.";
    Json noRestock = returnBody({{milk, 1, true}});
    noRestock["items"][0].erase("restock");
    Json badNote = returnBody({{milk, 1, true}});
    badNote["note"] = 5;
    // A request that clashes with the state of the sale gets 409, an unknown sale 404, and a
    // request that is wrong in itself 400. For a malformed member the exact wording is left open,
    // but the message must quote the member's name.
    const std::vector<Case> cases = {
        {"more than is left", saleId, body(returnBody({{milk, 3, true}})), 409, more},
        {"more than is left over two lines", saleId,
         body(returnBody({{milk, 1, true}, {milk, 2, false}})), 409, more},
        {"not on the sale", saleId, body(returnBody({{other, 1, true}})), 400,
         "A product in this return is not on the sale."},
        {"an empty list", saleId, body(returnBody({})), 400, "Choose at least one item to return."},
        {"a voided sale", voided, body(returnBody({{milk, 1, true}})), 409,
         "This sale was voided; it cannot take returns."},
        {"an unknown sale", "no-such-sale", body(returnBody({{milk, 1, true}})), 404,
         "That sale does not exist."},
        {"not JSON", saleId, "{\"items\": [", 400, ""},
        {"items not a list", saleId, R"({"items": {}})", 400, "", "\"items\""},
        {"a quantity of 0", saleId, body(returnBody({{milk, 0, true}})), 400, "", "\"quantity\""},
        {"a fraction", saleId,
         R"({"items": [{"productId": "p-Peak Milk 400g", "quantity": 1.5, "restock": true}],
             "reason": "OTHER", "note": null, "refundMethod": "CASH"})",
         400, "", "\"quantity\""},
        {"no restock", saleId, body(noRestock), 400, "", "\"restock\""},
        {"an unknown reason", saleId, body(returnBody({{milk, 1, true}}, "CASH", "BORED")), 400, "",
         "\"reason\""},
        {"an unknown method", saleId, body(returnBody({{milk, 1, true}}, "SPLIT")), 400, "",
         "\"refundMethod\""},
        {"a note that is no text", saleId, body(badNote), 400, "", "\"note\""},
    };
    for (const auto& c : cases) {
        const auto answer =
            shop.api.send("POST", "/api/sales/" + c.saleId + "/returns", shop.owner, c.body);
        EXPECT_EQ(answer.status, c.status) << c.label << ": " << answer.raw;
        // Checked first because the next line reads the member as a string.
        ASSERT_TRUE(answer.body.contains("error")) << c.label << ": " << answer.raw;
        const std::string error = answer.body["error"];
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error) << c.label;
        }
        // Needs no condition: an empty names is found at position 0, so cases that give no member
        // name pass.
        EXPECT_NE(error.find(c.names), std::string::npos) << c.label << ": " << error;
    }
    // The one row is the return made during preparation. The item table is counted as well, so a
    // refusal that left lines behind without their return would show up.
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sale_returns"), 1);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sale_return_items"), 1);
    EXPECT_EQ(stockOf(shop.server, milk), 8); // 10 − 3 − 1 voided back + 1 returned
    EXPECT_EQ(shop.saleRecord(saleId)["refundedTotal"], 450.0);
    EXPECT_EQ(shop.activity("SALE_RETURN").size(), 1u);

    // A sale with returns is not voided: its refunds would outgrow what it took.
    const auto voiding =
        shop.api.post("/api/sales/" + saleId + "/void", Json::object(), shop.owner);
    EXPECT_EQ(voiding.status, 409);
    EXPECT_EQ(voiding.body["error"],
              "This sale has returns; return the rest instead of voiding it.");
    EXPECT_EQ(shop.saleRecord(saleId)["status"], "COMPLETED");
    EXPECT_EQ(stockOf(shop.server, milk), 8);
}

// Both desks ask for the only unit of the same sale at the same moment. Exactly one may get the
// refund, and the other must be told that nothing is left.
TEST(Returns, TwoDesksReturningTheLastUnitAtOnceGiveItBackOnce) {
    Shop shop;
    const auto milk = addProduct(shop.server, {"Peak Milk 400g", 450, 100});
    const std::vector<std::string> desks = {addAccount(shop.server, "SUPERVISOR", "a@shop.test"),
                                            addAccount(shop.server, "ADMIN", "b@shop.test")};
    // Which request comes first is up to the scheduler, so the race is repeated on a new sale each
    // time to give a bad interleaving more chances to show.
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        const std::string saleId = shop.sell({{milk, 1}})["id"];
        // Sized before the threads start, so each thread writes its own element and the vector
        // never reallocates under them.
        std::vector<Answer> answers(desks.size());
        std::vector<std::thread> threads;
        for (std::size_t d = 0; d < desks.size(); ++d)
            threads.emplace_back([&, d] {
                // The empty key sends no Idempotency-Key header, so the two requests count as
                // separate returns and not as a retry. The index d is captured by value because
                // the loop changes it while threads may still be starting.
                answers[d] = postReturnWithKey(shop.server, desks[d], saleId,
                                               returnBody({{milk, 1, true}}), "");
            });
        for (auto& t : threads)
            t.join();
        int won = 0;
        for (const auto& answer : answers) {
            if (answer.status == 201) {
                ++won;
                EXPECT_EQ(answer.body["return"]["refundTotal"], 450.0);
                continue;
            }
            // The loser must see the winner's return already counted: one sold less one returned
            // leaves 0. A 201 or a server error here would mean the two requests were not kept
            // apart.
            EXPECT_EQ(answer.status, 409) << answer.raw;
            EXPECT_EQ(answer.body["error"], "You can return at most 0 of “Peak Milk 400g”.");
        }
        EXPECT_EQ(won, 1) << "round " << round;
        EXPECT_EQ(shop.saleRecord(saleId)["refundedTotal"], 450.0);
    }
    // Each round sells one unit and takes one back, so the stock ends where it began. A double
    // restock in any round would leave more than 100.
    EXPECT_EQ(stockOf(shop.server, milk), 100);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sale_returns"), kRounds);
}

// Returning and voiding each rule the other out, so when they race, whichever is recorded first
// must make the other fail.
TEST(Returns, AReturnAndAVoidOfOneSaleAtOnceLetOnlyOneThrough) {
    Shop shop;
    const auto milk = addProduct(shop.server, {"Peak Milk 400g", 450, 100});
    const std::string desk = addAccount(shop.server, "SUPERVISOR", "a@shop.test");
    for (int round = 0; round < 6; ++round) {
        // Two units are sold and only one is returned, so the stock afterwards tells which request
        // won.
        const std::string saleId = shop.sell({{milk, 2}})["id"];
        Answer returned, voided;
        std::thread returning([&] {
            returned =
                postReturnWithKey(shop.server, desk, saleId, returnBody({{milk, 1, true}}), "");
        });
        std::thread voiding([&] {
            Api own(shop.server);
            voided = own.post("/api/sales/" + saleId + "/void", Json::object(), shop.owner);
        });
        returning.join();
        voiding.join();
        // Comparing the two outcomes with "not equal" works as an exclusive or: it fails when both
        // went through and also when neither did.
        EXPECT_NE(returned.status == 201, voided.status == 200) << returned.raw << voided.raw;
        EXPECT_EQ(returned.status == 201 ? voided.status : returned.status, 409);
    }
    // Each round put back one of its two units (the return won) or both (the void won).
    const int returns = countOf(shop.server, "SELECT COUNT(*) FROM sale_returns");
    // A round won by the void leaves the stock as it was, and one won by the return leaves it one
    // lower. With 4 returns in the 6 rounds, for example, 96 must remain.
    EXPECT_EQ(stockOf(shop.server, milk), 100 - returns);
}

// Sends one request three times at once under the same key, then once more after they have
// finished. One must create the return, and the others must get that same return back.
TEST(Returns, TheSameKeyFromOneAccountRecordsOneReturn) {
    Shop shop;
    const auto milk = addProduct(shop.server, {"Peak Milk 400g", 450, 10});
    const std::string saleId = shop.sell({{milk, 3}})["id"];
    const Json body = returnBody({{milk, 1, true}});
    std::vector<Answer> answers(3);
    std::vector<std::thread> retries;
    // Taking the element by reference gives each thread its own slot in answers, which is read
    // only after the joins.
    for (auto& answer : answers)
        retries.emplace_back([&] {
            answer = postReturnWithKey(shop.server, shop.owner, saleId, body, "return-key-1");
        });
    for (auto& t : retries)
        t.join();
    int created = 0;
    for (const auto& answer : answers) {
        // Adds 1 for each 201. A repeat is answered with 200, so the status tells a new return
        // from a replayed one although the bodies are equal.
        created += answer.status == 201;
        EXPECT_TRUE(answer.status == 201 || answer.status == 200) << answer.raw;
        EXPECT_EQ(answer.body, answers[0].body);
    }
    EXPECT_EQ(created, 1);
    const auto again = postReturnWithKey(shop.server, shop.owner, saleId, body, "return-key-1");
    EXPECT_EQ(again.status, 200);
    EXPECT_EQ(again.body, answers[0].body);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sale_returns"), 1);
    // 10 less 3 sold plus 1 returned; restocking on every retry would give more.
    EXPECT_EQ(stockOf(shop.server, milk), 8);
    // Another key is another return.
    EXPECT_EQ(postReturnWithKey(shop.server, shop.owner, saleId, body, "return-key-2").status, 201);
}

// Mixes sales and returns from today and from 2001 to show that a refund counts on the day of the
// return, not on the day of the sale.
TEST(Returns, TheZReportAndTheOverviewCountTodaysRefundsNetOfSales) {
    Shop shop;
    const auto lamp =
        addProduct(shop.server, {.name = "Lamp", .sellingPrice = 100, .costPrice = 60});
    const auto mug = addProduct(shop.server, {.name = "Mug", .sellingPrice = 50, .costPrice = 20});
    // 2 × 100 + 2 × 50 makes 300, the only sale that should count as today's.
    const std::string today = shop.sell({{lamp, 2}, {mug, 2}})["id"];
    const std::string longAgo = shop.sell({{lamp, 1}})["id"];
    // The date is changed directly in the database, and before the lamp is returned, so that
    // return is made today against an old sale.
    runSql(shop.server,
           "UPDATE sales SET created_at = '2001-01-01T10:00:00.000Z' WHERE id = '" + longAgo + "'");

    // Today: a lamp back on the shelf and a broken mug, both in cash; the old sale's lamp by card.
    ASSERT_EQ(shop.giveBack(today, returnBody({{lamp, 1, true}})).status, 201);
    ASSERT_EQ(shop.giveBack(today, returnBody({{mug, 1, false}})).status, 201);
    ASSERT_EQ(shop.giveBack(longAgo, returnBody({{lamp, 1, true}}, "CARD")).status, 201);
    // A return of another day counts on its own day.
    const auto old = shop.giveBack(today, returnBody({{mug, 1, true}}));
    ASSERT_EQ(old.status, 201);
    // Moves the second mug's return out of today, so its 50 must be absent from both reports
    // although its sale is today's.
    runSql(shop.server, "UPDATE sale_returns SET created_at = '2001-01-02T10:00:00.000Z' "
                        "WHERE id = '" +
                            old.body["return"]["id"].get<std::string>() + "'");

    const auto z = shop.api.get("/api/sales/z-report", shop.owner);
    ASSERT_EQ(z.status, 200) << z.raw;
    // Cash refunds are 100 for the lamp and 50 for the broken mug; the old sale's lamp adds 100 by
    // card. The totals for each method stay as sold, with refunds listed beside them, and only
    // netTotal subtracts: 300 − 250 is 50.
    EXPECT_EQ(z.body, Json::parse(R"({"grossTotal": 300.0,
                                      "totals": {"CASH": 0.0, "CARD": 300.0, "TRANSFER": 0.0},
                                      "transactionCount": 1, "voidCount": 0,
                                      "refunds": {"CASH": 150.0, "CARD": 100.0, "TRANSFER": 0.0},
                                      "refundTotal": 250.0, "returnCount": 3,
                                      "netTotal": 50.0})"));

    // Sold 300 at a margin of 2 × 40 + 2 × 30; the restocked lamps cost back 40 each, the
    // broken mug its whole refund.
    const auto overview = shop.api.get("/api/analytics/overview", shop.owner);
    ASSERT_EQ(overview.status, 200) << overview.raw;
    EXPECT_EQ(overview.body["today"]["grossSales"], 50.0);
    // The margin of 140 loses 40 for each of the two restocked lamps and 50 for the mug, which
    // leaves 10. A restocked item gives its cost price back to the shop, while a broken one does
    // not.
    EXPECT_EQ(overview.body["today"]["profit"], 10.0);
    EXPECT_EQ(overview.body["today"]["transactionCount"], 1);
}

// The goods are partly returned before the reprint, to show that it repeats the receipt as first
// issued and does not recalculate it.
TEST(Returns, AReprintIsTheRecordedReceiptMarkedCopyAndIsLogged) {
    Shop shop;
    const auto milk = addProduct(shop.server, {"Peak Milk 400g", 450, 10});
    const Json receipt = shop.sell({{milk, 2}});
    const std::string saleId = receipt["id"];
    ASSERT_EQ(shop.giveBack(saleId, returnBody({{milk, 1, true}})).status, 201);

    // A different account from the one that sold, so the log entry must name whoever reprinted and
    // not the cashier of the sale.
    const std::string supervisor = addAccount(shop.server, "SUPERVISOR", "s@shop.test");
    const auto reprint =
        shop.api.post("/api/sales/" + saleId + "/reprint", Json::object(), supervisor);
    ASSERT_EQ(reprint.status, 200) << reprint.raw;
    // Starts from the receipt the sale answered with and adds only the copy mark, so any other
    // difference in the reprint fails the comparison.
    Json expected = receipt;
    expected["copy"] = true;
    EXPECT_EQ(reprint.body, Json({{"receipt", expected}}));

    const auto logged = shop.activity("SALE_REPRINT");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0]["actorName"], "SUPERVISOR person");
    EXPECT_EQ(logged[0]["terminalId"], "till-654321");
    // The amount is the sale's full 2 × 450, not reduced by the 450 already refunded.
    EXPECT_EQ(logged[0]["metadata"], "sale " + saleId + ": 900.00 CARD");

    const auto unknown =
        shop.api.post("/api/sales/no-such-sale/reprint", Json::object(), supervisor);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body["error"], "That sale does not exist.");
    // Still the one entry from before: a reprint of an unknown sale is not logged.
    EXPECT_EQ(shop.activity("SALE_REPRINT").size(), 1u);
}

// Exports between two returns of the same sale and then imports that backup, which must keep the
// first return and undo the second.
TEST(Returns, ABackupBringsBackTheReturnsItHeld) {
    // GTEST_SKIP returns from the test at once, so no shop is set up on PostgreSQL.
    if (testsUsePostgresql())
        GTEST_SKIP() << "a shared database is backed up with its own tools";
    Shop shop;
    const auto milk = addProduct(shop.server, {"Peak Milk 400g", 450, 10});
    const std::string saleId = shop.sell({{milk, 3}})["id"];
    const auto first = shop.giveBack(saleId, returnBody({{milk, 1, true}}));
    ASSERT_EQ(first.status, 201);
    const auto backup = shop.api.get("/api/backup/export", shop.owner);
    ASSERT_EQ(backup.status, 200);
    // Uses up the last two units, so only a real restore can make anything returnable again below.
    ASSERT_EQ(shop.giveBack(saleId, returnBody({{milk, 2, true}})).status, 201);

    // Sends back exactly the bytes that were exported. The owner's token from before the import
    // must keep working, since the reads below still use it.
    ASSERT_EQ(shop.api.postBytes("/api/backup/import", backup.raw, shop.owner).status, 200);
    const auto sale = shop.saleRecord(saleId);
    // The first return must come back identical to its original answer, and the one made after the
    // export must be gone.
    EXPECT_EQ(sale["returns"], Json::array({first.body["return"]}));
    EXPECT_EQ(sale["refundedTotal"], 450.0);
    // What the backup had out is returnable again, and no more.
    EXPECT_EQ(shop.giveBack(saleId, returnBody({{milk, 3, true}})).body["error"],
              "You can return at most 2 of “Peak Milk 400g”.");
}

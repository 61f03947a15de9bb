// Shifts at a till: the expected cash of the drawer over sales, split parts, refunds, cash in and
// out and voids; the record and its log; who may change which shift; one open shift per till
// however many opens race; the shift each sale and return belongs to, online and offline; and
// the business's rule that a till needs an open shift to sell.

#include "core/clock.h"
#include "sales/local_time.h"
#include "sales_fixture.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace brisklane::testing;

namespace {

// The variable is there so that the call runs before main starts the tests. GoogleTest owns the
// environment from then on and sets it up ahead of the first test. The times checked below rely on
// it for their +01:00.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

// Amounts in these tests are multiples of this price, because a sale is made up of whole units of
// one item.
constexpr double kPrice = 50;

// A fresh server with an owner and one item that never runs out. The order of the members matters:
// each is initialised from those above it, so api needs server, owner needs api, and item needs
// server. Most helpers take the till to act from, since the shift that a sale or refund joins is
// found by the terminal id of the request.
struct Shop {
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);
    std::string item =
        addProduct(server, {.name = "Item", .sellingPrice = kPrice, .unlimitedStock = true});

    // Checks with EXPECT, because ASSERT returns without a value and cannot be used in a function
    // that gives one back.
    Json open(Api& till, const std::string& token, double openingFloat) {
        const auto answer = till.post("/api/shifts", {{"openingFloat", openingFloat}}, token);
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["shift"];
    }
    // A sale of `amount` (a multiple of the item's price) paid by `method`; gives the receipt.
    Json sell(Api& till, const std::string& token, const std::string& method, double amount,
              const Json& parts = nullptr) {
        // The quantity is the amount over the price, so 500 becomes 10 units. The cast drops any
        // remainder, which is why the amount must be a multiple.
        Json body = cartBody({{item, static_cast<int>(amount / kPrice)}}, method);
        if (method == "CASH")
            body["amountTendered"] = amount;
        // The parts must add up to the amount, as 150.5 + 200 + 149.5 = 500 does below.
        if (method == "SPLIT") {
            body["payments"] = parts;
            body["amountTendered"] = amount;
        }
        const auto answer = till.post("/api/sales", body, token);
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["receipt"];
    }
    // Sends back the full quantity of the receipt's first line, which is the whole sale since
    // sell() puts one line in a cart. The owner's token is used whoever sold it. The till decides
    // which drawer the refund belongs to, and `method` need not be the one the sale was paid by.
    Answer refundWhole(Api& till, const Json& receipt, const std::string& method) {
        const int quantity = receipt["items"][0]["quantity"];
        return till.post(
            "/api/sales/" + receipt["id"].get<std::string>() + "/returns",
            {{"items", {{{"productId", item}, {"quantity", quantity}, {"restock", true}}}},
             {"reason", "CHANGED_MIND"},
             {"note", nullptr},
             {"refundMethod", method}},
            owner);
    }
    // Gives the answer unchecked, as close() does, so that the same helper serves the moves that
    // should pass and those that should be refused.
    Answer cash(Api& till, const std::string& token, const std::string& shiftId,
                const std::string& type, double amount, const std::string& reason = "Change") {
        return till.post("/api/shifts/" + shiftId + "/cash",
                         {{"type", type}, {"amount", amount}, {"reason", reason}}, token);
    }
    Answer close(Api& till, const std::string& token, const std::string& shiftId, double counted,
                 const Json& note = nullptr) {
        return till.post("/api/shifts/" + shiftId + "/close",
                         {{"countedCash", counted}, {"note", note}}, token);
    }
    // Looks the sale up in the owner's list, so the shift that is checked is the one kept with the
    // sale.
    Json saleRecord(const std::string& saleId) {
        const auto list = api.get("/api/sales", owner);
        for (const auto& sale : list.body["sales"])
            if (sale["id"] == saleId)
                return sale;
        return Json();
    }
    // The newest entry comes first, so [0] is the last one of that action.
    Json activity(const std::string& action) {
        return api.get("/api/activity-log?action=" + action, owner).body["logs"];
    }
};

// A sale as an offline till queues it, made at `soldAt`.
Json offlineSale(const std::string& productId, int quantity, std::time_t soldAt) {
    // Paid by card, so it leaves the cash of a drawer alone. The sale time goes in as local time
    // with its offset, and `offline` tells the service to go by that time.
    return Json{
        {"items", {{{"productId", productId}, {"quantity", quantity}, {"unitPrice", kPrice}}}},
        {"discountAmount", 0},
        {"consumptionCharge", 0},
        {"paymentMethod", "CARD"},
        {"offline", true},
        {"soldAt", brisklane::server::sales::localIsoTime(soldAt)},
        {"taxRate", 0},
        {"appliedDiscountRule", nullptr}};
}

std::time_t now() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

} // namespace

// Plays each case on a till of its own, then closes the shift and compares its figures. The rule
// under test is float + cash sales + cash in - cash refunds - cash out.
TEST(Shifts, TheExpectedCashIsTheFloatAndTheCashTakenLessCashRefundedWithCashInAndOut) {
    // The defaults let a step name just what it needs: {Step::Void} has no method or amount, and a
    // refund takes its amount from the sale it undoes.
    struct Step {
        enum Kind { Sale, Refund, In, Out, Void } kind;
        std::string method = {}; // of the sale or the refund
        double amount = 0;
        Json parts = nullptr; // a split sale's
    };
    struct Case {
        const char* label;
        double openingFloat;
        std::vector<Step> steps; // a refund or void takes the last sale
        double expected;
        // What was sold by each method. Refunds are not taken off here: the refund case sells 500
        // and 400 for cash, gives both back, and still shows CASH 900.
        Json totals;
        int salesCount;
        // Refunds by every method together, so the one to a card counts here though it leaves the
        // drawer alone.
        double refundTotal;
        int voidCount;
    };
    // All three methods are present even when nothing was sold, each as 0.
    const Json none = {{"CASH", 0.0}, {"CARD", 0.0}, {"TRANSFER", 0.0}};
    // Two cases worked through: 1000 + 500 - 500 + 400 = 1400, where the second refund goes to a
    // card and leaves the drawer alone; and 200 + 1000 - 350.25 = 849.75, where the card sale adds
    // nothing. The fractions are halves and quarters, which are exact in binary, so the sums can
    // be compared with ==.
    const std::vector<Case> cases = {
        {"nothing sold", 2500, {}, 2500, none, 0, 0, 0},
        {"cash and card sales",
         5000,
         {{Step::Sale, "CASH", 1000}, {Step::Sale, "CARD", 500}, {Step::Sale, "TRANSFER", 250}},
         6000,
         {{"CASH", 1000.0}, {"CARD", 500.0}, {"TRANSFER", 250.0}},
         3,
         0,
         0},
        {"a split sale adds only its cash part",
         100,
         {{Step::Sale, "SPLIT", 500, Json::parse(R"([{"method": "CASH", "amount": 150.5},
                           {"method": "CARD", "amount": 200},
                           {"method": "TRANSFER", "amount": 149.5}])")}},
         250.5,
         {{"CASH", 150.5}, {"CARD", 200.0}, {"TRANSFER", 149.5}},
         1,
         0,
         0},
        {"a cash refund comes out of the drawer, one to a card does not",
         1000,
         {{Step::Sale, "CASH", 500},
          {Step::Refund, "CASH"},
          {Step::Sale, "CASH", 400},
          {Step::Refund, "CARD"}},
         1400,
         {{"CASH", 900.0}, {"CARD", 0.0}, {"TRANSFER", 0.0}},
         2,
         900,
         0},
        {"change brought in and a paid-out",
         200,
         {{Step::In, "", 1000}, {Step::Out, "", 350.25}, {Step::Sale, "CARD", 100}},
         849.75,
         {{"CASH", 0.0}, {"CARD", 100.0}, {"TRANSFER", 0.0}},
         1,
         0,
         0},
        {"a voided sale takes nothing",
         100,
         {{Step::Sale, "CASH", 600}, {Step::Void}, {Step::Sale, "CARD", 50}},
         100,
         {{"CASH", 0.0}, {"CARD", 50.0}, {"TRANSFER", 0.0}},
         1,
         0,
         1},
    };
    Shop shop;
    int n = 0;
    for (const auto& c : cases) {
        // A new terminal id for each case, till-1 onwards. The cases share one shop, and a till's
        // sales must not reach the shift of another.
        Api till(shop.server, "till-" + std::to_string(++n));
        const std::string id = shop.open(till, shop.owner, c.openingFloat)["id"];
        // The receipt of the latest sale. A refund or void acts on it, so those steps have to come
        // after a sale, and a new sale replaces it.
        Json last;
        for (const auto& step : c.steps) {
            switch (step.kind) {
            case Step::Sale:
                last = shop.sell(till, shop.owner, step.method, step.amount, step.parts);
                break;
            case Step::Refund:
                ASSERT_EQ(shop.refundWhole(till, last, step.method).status, 201) << c.label;
                break;
            // Both directions share one call; the type sent tells them apart, and the amount is
            // positive either way.
            case Step::In:
            case Step::Out:
                ASSERT_EQ(shop.cash(till, shop.owner, id, step.kind == Step::In ? "IN" : "OUT",
                                    step.amount)
                              .status,
                          200)
                    << c.label;
                break;
            case Step::Void:
                ASSERT_EQ(till.post("/api/sales/" + last["id"].get<std::string>() + "/void",
                                    Json::object(), shop.owner)
                              .status,
                          200)
                    << c.label;
                break;
            }
        }
        // Counted 20.5 short.
        const auto closed = shop.close(till, shop.owner, id, c.expected - 20.5);
        ASSERT_EQ(closed.status, 200) << c.label << ": " << closed.raw;
        const Json& shift = closed.body["shift"];
        EXPECT_EQ(shift["expectedCash"], c.expected) << c.label;
        EXPECT_EQ(shift["countedCash"], c.expected - 20.5) << c.label;
        // The difference is counted less expected, so a drawer that is short gives a negative
        // number: 6000 expected and 5979.5 counted make -20.5.
        EXPECT_EQ(shift["difference"], -20.5) << c.label;
        EXPECT_EQ(shift["totals"], c.totals) << c.label;
        // A voided sale drops out of this count, while a refunded one stays in: the refund case
        // still counts 2.
        EXPECT_EQ(shift["salesCount"], c.salesCount) << c.label;
        EXPECT_EQ(shift["refundTotal"], c.refundTotal) << c.label;
        EXPECT_EQ(shift["voidCount"], c.voidCount) << c.label;
    }
}

// Follows one shift from open to close and on past it. The record answered at the close is kept
// and compared with the list after one of its sales has been voided.
TEST(Shifts, AShiftNamesItsTillPeopleAndTimesAndIsKeptAsItsCloseCountedIt) {
    Shop shop;
    const auto clerk = addAccount(shop.server, "FRONT_DESK", "desk@shop.test");
    Api tillA(shop.server, "till-A"), tillB(shop.server, "till-B");

    // No open shift is an ordinary answer with a null shift, not an error.
    EXPECT_EQ(tillA.get("/api/shifts/current", clerk).body, Json({{"shift", nullptr}}));
    const Json opened = shop.open(tillA, clerk, 1000);
    const std::string id = opened["id"];
    EXPECT_EQ(opened["status"], "OPEN");
    EXPECT_EQ(opened["terminalId"], "till-A");
    EXPECT_EQ(opened["openedBy"]["name"], "FRONT_DESK person");
    EXPECT_TRUE(opened["openedBy"]["staffCode"].is_string());
    // The date and time to the second take 19 characters, so what follows is the offset alone; a
    // fraction of a second would fail here.
    EXPECT_EQ(opened["openedAt"].get<std::string>().substr(19), "+01:00");
    EXPECT_EQ(opened["closedAt"], nullptr);
    EXPECT_EQ(opened["closedBy"], nullptr);
    EXPECT_EQ(opened["openingFloat"], 1000.0);
    EXPECT_EQ(opened["movements"], Json::array());
    EXPECT_EQ(opened["businessName"], "Corner Shop");
    EXPECT_EQ(opened["currencySymbol"], "₦");

    // Another person is refused too, so the limit of one open shift belongs to the till and not to
    // whoever opens it.
    const auto twice = tillA.post("/api/shifts", {{"openingFloat", 0}}, shop.owner);
    EXPECT_EQ(twice.status, 409);
    EXPECT_EQ(twice.body, Json({{"error", "A shift is already open on this till."}}));

    const Json sale = shop.sell(tillA, clerk, "CASH", 500);
    ASSERT_EQ(shop.cash(tillA, clerk, id, "IN", 200, "  Change from the bank ").status, 200);
    // The cashier counts blind; a manager sees the running figure.
    const Json mine = tillA.get("/api/shifts/current", clerk).body["shift"];
    EXPECT_EQ(mine["id"], id);
    // Only the expected cash is held back from the cashier; the totals by method are still shown.
    EXPECT_EQ(mine["expectedCash"], nullptr);
    EXPECT_EQ(mine["totals"]["CASH"], 500.0);
    // Float 1000, cash sale 500 and 200 put in.
    EXPECT_EQ(tillA.get("/api/shifts/current", shop.owner).body["shift"]["expectedCash"], 1700.0);
    // The same clerk has a shift open on till A, yet till B answers none: the current shift is
    // found by till, not by person.
    EXPECT_EQ(tillB.get("/api/shifts/current", clerk).body["shift"], nullptr);
    EXPECT_EQ(shop.saleRecord(sale["id"])["shiftId"], id);

    const auto closed = shop.close(tillA, clerk, id, 1700, "  All there ");
    ASSERT_EQ(closed.status, 200) << closed.raw;
    Json shift = closed.body["shift"];
    EXPECT_EQ(shift["status"], "CLOSED");
    // Compares the whole person, staff code as well as name.
    EXPECT_EQ(shift["closedBy"], opened["openedBy"]);
    EXPECT_EQ(shift["closedAt"].get<std::string>().substr(19), "+01:00");
    EXPECT_EQ(shift["cashIn"], 200.0);
    EXPECT_EQ(shift["cashOut"], 0.0);
    ASSERT_EQ(shift["movements"].size(), 1u);
    EXPECT_EQ(shift["movements"][0]["type"], "IN");
    EXPECT_EQ(shift["movements"][0]["amount"], 200.0);
    EXPECT_EQ(shift["movements"][0]["reason"], "Change from the bank");
    EXPECT_EQ(shift["movements"][0]["by"], opened["openedBy"]);
    // Once the count is in, the cashier is given the expected cash that was null while the shift
    // was open.
    EXPECT_EQ(shift["expectedCash"], 1700.0);
    EXPECT_EQ(shift["difference"], 0.0);
    EXPECT_EQ(shift["note"], "All there");

    // Closed is closed: nothing changes it, not even voiding one of its sales afterwards.
    for (const auto& refused :
         {shop.cash(tillA, clerk, id, "OUT", 10), shop.close(tillA, clerk, id, 0)}) {
        // The clerk who opened the shift is the one asking, so the 409 comes from the shift being
        // closed and not from a missing right.
        EXPECT_EQ(refused.status, 409);
        EXPECT_EQ(refused.body, Json({{"error", "This shift is closed; it cannot be changed."}}));
    }
    ASSERT_EQ(shop.api
                  .post("/api/sales/" + sale["id"].get<std::string>() + "/void", Json::object(),
                        shop.owner)
                  .status,
              200);
    const auto listed = shop.api.get("/api/shifts", shop.owner).body["shifts"];
    ASSERT_EQ(listed.size(), 1u);
    // The void came after the close, yet the listed shift equals the answer given at the close,
    // with CASH 500 and one sale as before. The figures have to be kept as they stood then.
    EXPECT_EQ(listed[0], shift);
    EXPECT_EQ(tillA.get("/api/shifts/current", clerk).body["shift"], nullptr);
    // With the shift closed the till still sells, as the business has not asked for shifts; the
    // sale just belongs to none.
    EXPECT_EQ(shop.saleRecord(shop.sell(tillA, clerk, "CARD", 50)["id"])["shiftId"], nullptr);

    // Amounts in the log are written with two decimals and no currency sign.
    EXPECT_EQ(shop.activity("SHIFT_OPEN")[0]["metadata"], "till till-A: float 1000.00");
    EXPECT_EQ(shop.activity("SHIFT_OPEN")[0]["terminalId"], "till-A");
    EXPECT_EQ(shop.activity("SHIFT_CASH_IN")[0]["metadata"],
              "shift " + id + ": 200.00, Change from the bank");
    EXPECT_EQ(shop.activity("SHIFT_CLOSE")[0]["metadata"],
              "shift " + id + ": expected 1700.00, counted 1700.00, difference 0.00");
    EXPECT_EQ(shop.activity("SHIFT_CLOSE")[0]["actorName"], "FRONT_DESK person");
}

// Two people of the same role show that the right to change a shift follows who opened it, while a
// supervisor may do so without having opened it.
TEST(Shifts, ACashierChangesOnlyTheirOwnShiftAndAManagerAnyOne) {
    Shop shop;
    const auto clerk = addAccount(shop.server, "FRONT_DESK", "desk@shop.test");
    const auto other = addAccount(shop.server, "FRONT_DESK", "other@shop.test");
    const auto supervisor = addAccount(shop.server, "SUPERVISOR", "sup@shop.test");
    Api till(shop.server, "till-A");
    const std::string id = shop.open(till, clerk, 0)["id"];

    const auto moved = shop.cash(till, other, id, "OUT", 5);
    EXPECT_EQ(moved.status, 403);
    EXPECT_EQ(moved.body,
              Json({{"error",
                     "Only the cashier who opened this shift or a manager can move cash in it."}}));
    const auto closed = shop.close(till, other, id, 0);
    EXPECT_EQ(closed.status, 403);
    EXPECT_EQ(
        closed.body,
        Json({{"error", "Only the cashier who opened this shift or a manager can close it."}}));
    // The list of shifts is for managers; a cashier is refused it altogether.
    EXPECT_EQ(shop.api.get("/api/shifts", other).status, 403);

    ASSERT_EQ(shop.cash(till, supervisor, id, "IN", 40).status, 200);
    // Closed from another till than the one it was opened on: the shift is found by the id in the
    // path.
    const auto byManager = shop.close(shop.api, supervisor, id, 30);
    ASSERT_EQ(byManager.status, 200) << byManager.raw;
    EXPECT_EQ(byManager.body["shift"]["closedBy"]["name"], "SUPERVISOR person");
    EXPECT_EQ(byManager.body["shift"]["openedBy"]["name"], "FRONT_DESK person");
    // 0 + 40 put in by the supervisor = 40 expected, and 30 counted gives -10. Had the refused 5
    // gone out after all, this would be -5.
    EXPECT_EQ(byManager.body["shift"]["difference"], -10.0);
    EXPECT_EQ(shop.api.get("/api/shifts", supervisor).body["shifts"].size(), 1u);

    // Asked with a manager's token, so that the missing shift is the only thing to refuse.
    const auto unknown = shop.close(till, supervisor, "no-such-shift", 0);
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body, Json({{"error", "That shift does not exist."}}));
}

// Checks the tables as well as the answers: after each group of bad bodies the row counts must be
// what they were before it.
TEST(Shifts, BadBodiesAreRefusedAndChangeNothing) {
    Shop shop;
    Api till(shop.server, "till-A");
    // Each body with the exact message it must get. A missing float and one sent as text give the
    // same message, and -0.01 tries the edge just below 0, which is itself allowed.
    const std::vector<std::pair<Json, std::string>> opens = {
        {Json::object(), "\"openingFloat\" must be a number."},
        {{{"openingFloat", -0.01}}, "The opening float (\"openingFloat\") must be 0 or more."},
        {{{"openingFloat", "100"}}, "\"openingFloat\" must be a number."},
    };
    for (const auto& [body, error] : opens) {
        const auto answer = till.post("/api/shifts", body, shop.owner);
        EXPECT_EQ(answer.status, 400) << body;
        EXPECT_EQ(answer.body, Json({{"error", error}})) << body;
    }
    // Api sends a terminal id with its requests, so a plain client is needed to leave it out. The
    // body is a good one, which makes the missing id the sole cause of the 400.
    httplib::Client bare("127.0.0.1", shop.server.port());
    const auto noTill = bare.Post("/api/shifts", {{"Authorization", "Bearer " + shop.owner}},
                                  R"({"openingFloat": 0})", "application/json");
    // Without a response there is nothing to read through the pointer below, so the test stops
    // here.
    ASSERT_TRUE(noTill);
    EXPECT_EQ(noTill->status, 400);
    EXPECT_EQ(Json::parse(noTill->body)["error"],
              "This till sends no terminal id, so it cannot open a shift.");
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM shifts"), 0);

    const std::string id = shop.open(till, shop.owner, 0)["id"];
    // Zero and a negative amount get different messages: -5 breaks the rule for amounts in
    // general, while 0 passes that one and is stopped by the rule that a move has to move
    // something. A reason of spaces counts as none.
    const std::vector<std::pair<Json, std::string>> moves = {
        {{{"type", "SIDEWAYS"}, {"amount", 5}, {"reason", "x"}},
         "\"type\" must be one of: IN, OUT."},
        {{{"type", "IN"}, {"amount", 0}, {"reason", "x"}},
         "The amount of cash put in or taken out must be more than 0."},
        {{{"type", "OUT"}, {"amount", -5}, {"reason", "x"}},
         "The amount (\"amount\") must be 0 or more."},
        {{{"type", "OUT"}, {"amount", 5}, {"reason", "   "}},
         "Say why the cash goes in or out (\"reason\")."},
        {{{"type", "OUT"}, {"amount", 5}}, "Say why the cash goes in or out (\"reason\")."},
    };
    for (const auto& [body, error] : moves) {
        const auto answer = till.post("/api/shifts/" + id + "/cash", body, shop.owner);
        EXPECT_EQ(answer.status, 400) << body;
        EXPECT_EQ(answer.body, Json({{"error", error}})) << body;
    }
    // In the third body the count is good and just the note has the wrong type, so one bad field
    // is enough to keep the shift from closing.
    for (const Json& body :
         {Json::object(), Json{{"countedCash", -1}}, Json{{"countedCash", 5}, {"note", 7}}}) {
        const auto answer = till.post("/api/shifts/" + id + "/close", body, shop.owner);
        EXPECT_EQ(answer.status, 400) << body;
        EXPECT_TRUE(answer.body["error"].is_string()) << answer.raw;
    }
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM shift_movements"), 0);
    // A shift without a closing time is an open one, so the three refused closes left it open.
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM shifts WHERE closed_at IS NULL"), 1);
    // Month 13 does not exist; a bad date is refused and not passed over.
    EXPECT_EQ(shop.api.get("/api/shifts?from=2026-13-01", shop.owner).status, 400);
}

// First eight requests race to open a shift on one till, then two tills sell at once. The first
// half shows that one open wins, the second that sales made side by side do not mix.
TEST(Shifts, OpensRacingOnOneTillOpenOneShiftAndTwoTillsKeepTheirOwn) {
    Shop shop;
    constexpr int kRacers = 8;
    std::atomic<int> opened = 0, refused = 0;
    std::vector<std::thread> racers;
    for (int i = 0; i < kRacers; ++i)
        racers.emplace_back([&] {
            // Each thread has an Api of its own, but all use the same terminal id, which is what
            // makes them compete.
            Api till(shop.server, "till-A");
            const auto answer = till.post("/api/shifts", {{"openingFloat", 10}}, shop.owner);
            // Losing the race must be answered as a plain 409; a database error that came through
            // as 500 would fail here.
            EXPECT_TRUE(answer.status == 201 || answer.status == 409) << answer.raw;
            (answer.status == 201 ? opened : refused) += 1;
        });
    for (auto& racer : racers)
        racer.join();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(refused, kRacers - 1);
    // The answers alone could hide a second row, so the table is counted too.
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM shifts"), 1);

    // A second till sells beside the first at the same time; each sale lands in its till's shift.
    const auto clerk = addAccount(shop.server, "FRONT_DESK", "desk@shop.test");
    Api tillA(shop.server, "till-A"), tillB(shop.server, "till-B");
    // The racers do not keep the winning shift's id, so it is asked for here.
    const std::string a = tillA.get("/api/shifts/current", shop.owner).body["shift"]["id"];
    const std::string b = shop.open(tillB, clerk, 20)["id"];
    std::thread sellerA([&] {
        Api till(shop.server, "till-A");
        for (int i = 0; i < 5; ++i)
            shop.sell(till, shop.owner, "CASH", 100);
    });
    std::thread sellerB([&] {
        Api till(shop.server, "till-B");
        for (int i = 0; i < 3; ++i)
            shop.sell(till, clerk, "CASH", 50);
    });
    // Both sellers must be done before the shifts close, or a late sale would miss the figures.
    sellerA.join();
    sellerB.join();
    // Each count is the float plus that till's own sales: 10 + 5 × 100 = 510 and 20 + 3 × 50 =
    // 170. If one sale of 50 went from B's shift to A's, the differences would be -50 and +50
    // instead of 0.
    const auto closedA = shop.close(tillA, shop.owner, a, 510);
    const auto closedB = shop.close(tillB, clerk, b, 170);
    EXPECT_EQ(closedA.body["shift"]["salesCount"], 5) << closedA.raw;
    EXPECT_EQ(closedA.body["shift"]["difference"], 0.0);
    EXPECT_EQ(closedB.body["shift"]["salesCount"], 3) << closedB.raw;
    EXPECT_EQ(closedB.body["shift"]["difference"], 0.0);
}

// A refund joins the shift of the till that pays it out, whatever shift its sale had; here the
// sale had none and was made on another till.
TEST(Shifts, ReturnsBelongToTheShiftOpenOnTheirTill) {
    Shop shop;
    Api tillA(shop.server, "till-A"), tillB(shop.server, "till-B");
    const Json sale = shop.sell(tillA, shop.owner, "CASH", 100);
    const std::string b = shop.open(tillB, shop.owner, 0)["id"];
    // Sold before any shift, brought back to another till: its refund leaves that drawer.
    const auto back = shop.refundWhole(tillB, sale, "CASH");
    ASSERT_EQ(back.status, 201) << back.raw;
    EXPECT_EQ(back.body["return"]["shiftId"], b);
    EXPECT_EQ(shop.saleRecord(sale["id"])["returns"][0]["shiftId"], b);
    const auto closed = shop.close(tillB, shop.owner, b, 0);
    // Nothing was in this drawer and 100 went out, so the figure is -100. It is not held at 0.
    EXPECT_EQ(closed.body["shift"]["expectedCash"], -100.0);
    EXPECT_EQ(closed.body["shift"]["refunds"]["CASH"], 100.0);
    EXPECT_EQ(closed.body["shift"]["returnCount"], 1);
}

// The same sale is tried before the setting is on, with it on and no shift, and with a shift open,
// so each change in the answer comes from one cause.
TEST(Shifts, ABusinessThatAsksForShiftsRefusesASaleMadeNowOnATillWithoutOne) {
    Shop shop;
    Api till(shop.server, "till-A");
    // Also the single sale that the counts below expect.
    EXPECT_EQ(shop.saleRecord(shop.sell(till, shop.owner, "CARD", 50)["id"])["shiftId"], nullptr);

    ASSERT_EQ(shop.api.put("/api/settings", {{"requireShift", true}}, shop.owner).status, 200);
    const auto refused = till.post("/api/sales", cartBody({{shop.item, 1}}), shop.owner);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.body, Json({{"error", "Open a shift on this till before selling."}}));
    // Still the one sale from before the setting. Together with the log count it shows that the
    // refused sale left neither a sale nor an entry.
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), 1);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM activity_log WHERE action = "
                                   "'SALE_CREATE'"),
              1);

    const std::string id = shop.open(till, shop.owner, 0)["id"];
    EXPECT_EQ(shop.saleRecord(shop.sell(till, shop.owner, "CARD", 50)["id"])["shiftId"], id);
    // Another till of the shop has no shift of its own.
    Api other(shop.server, "till-B");
    // The owner has a shift open on till A, but the rule looks at the till that sells.
    EXPECT_EQ(other.post("/api/sales", cartBody({{shop.item, 1}}), shop.owner).status, 409);
}

// The sales come in after they were made, so the service has to match the time of each with the
// shift that was open then. An earlier shift is written straight into the table, because one
// opened through the service would start now.
TEST(Shifts, AnOfflineSaleBelongsToTheShiftItsTillHadOpenWhenItWasMadeAndIsNeverRefusedForOne) {
    Shop shop;
    // Switched on first, so that the sales that fall outside any shift would be refused if they
    // were treated like sales made now.
    ASSERT_EQ(shop.api.put("/api/settings", {{"requireShift", true}}, shop.owner).status, 200);
    // Read once, so that the shift and the sales are all placed from the same moment.
    const std::time_t t = now();
    using brisklane::server::isoTime;
    // A shift the till had from three hours ago to one hour ago.
    runSql(shop.server,
           "INSERT INTO shifts (id, tenant_id, terminal_id, opened_by_id, opened_by_name, "
           "opened_at, opening_float, closed_at) VALUES ('earlier', (SELECT id FROM tenants), "
           "'till-654321', 'x', 'Ada Owner', '" +
               isoTime(t - 3 * 3600) + "', 0, '" + isoTime(t - 3600) + "')");
    struct Case {
        const char* label;
        std::time_t soldAt;
        Json shiftId;
    };
    // The shift runs from t - 3 h to t - 1 h. A sale at t - 2 h is inside it, one at t - 30 min
    // comes after its close, and one at t - 5 h before its opening.
    const std::vector<Case> cases = {
        {"made during the closed shift", t - 2 * 3600, "earlier"},
        {"made between shifts, with shifts asked for", t - 1800, nullptr},
        {"made before any shift", t - 5 * 3600, nullptr},
    };
    for (const auto& c : cases) {
        const auto answer =
            shop.api.post("/api/sales", offlineSale(shop.item, 1, c.soldAt), shop.owner);
        // Taken with 201 even where no shift matches; the sale is then kept with a null shift.
        ASSERT_EQ(answer.status, 201) << c.label << ": " << answer.raw;
        EXPECT_EQ(shop.saleRecord(answer.body["receipt"]["id"])["shiftId"], c.shiftId) << c.label;
    }
    // Opened from shop.api, whose till-654321 is also the till of the earlier shift, so from here
    // on the sale's time has to pick between two shifts of one till.
    const std::string open = shop.open(shop.api, shop.owner, 0)["id"];
    // Two seconds ahead, so that a time in whole seconds cannot fall before the moment the shift
    // was opened.
    const auto during =
        shop.api.post("/api/sales", offlineSale(shop.item, 1, now() + 2), shop.owner);
    ASSERT_EQ(during.status, 201) << during.raw;
    EXPECT_EQ(shop.saleRecord(during.body["receipt"]["id"])["shiftId"], open);
}

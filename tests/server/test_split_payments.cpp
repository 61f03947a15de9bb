// Sales paid in parts: the parts on the receipt and the sale record, the change counted on the
// cash part, each part under its own method in the Z report, and the bodies whose parts do not
// add up, which record nothing.

#include "sales_fixture.h"

using namespace brisklane::testing;

namespace {

// The pointer exists only so that its initializer registers the environment before main starts the
// tests; googletest sets the environment up before the first test and owns the object, so it must
// not be deleted here.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

// Members are initialized in the order they are declared, and each needs the ones above it: the
// client needs the server, and the owner's token needs the client. Keep that order when adding a
// member.
struct Shop {
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);
    // Ten of them come to 1075.00 with VAT at 7.5%.
    std::string item = addProduct(server, {"Item", 100, 1000});

    // The rate is set through the owner's token, so it comes after the members. An ASSERT cannot
    // be used in a constructor, hence EXPECT.
    Shop() { EXPECT_EQ(api.put("/api/settings", {{"taxRate", 7.5}}, owner).status, 200); }

    // Builds the cart of ten items with the parts exactly as given, valid or not. A null tendered
    // amount leaves the key out of the body instead of sending null.
    Json splitBody(const Json& parts, const Json& tendered = nullptr) {
        Json body = cartBody({{item, 10}}, "SPLIT");
        body["payments"] = parts;
        if (!tendered.is_null())
            body["amountTendered"] = tendered;
        return body;
    }
};

} // namespace

TEST(SplitPayments, ThePartsAreRecordedAsPaidAndCountedUnderTheirOwnMethods) {
    Shop shop;
    // The parts make up the total exactly: 400.25 + 424.75 + 250 = 1075.00. The 500 tendered
    // covers only the cash part.
    const auto answer =
        shop.api.post("/api/sales",
                      shop.splitBody(Json::parse(R"([{"method": "CASH", "amount": 400.25},
                                       {"method": "CARD", "amount": 424.75, "transferBank": "X"},
                                       {"method": "TRANSFER", "amount": 250,
                                        "transferBank": "  GTBank "}])"),
                                     500),
                      shop.owner);
    ASSERT_EQ(answer.status, 201) << answer.raw;
    const Json& receipt = answer.body["receipt"];
    EXPECT_EQ(receipt["total"], 1075.0);
    EXPECT_EQ(receipt["paymentMethod"], "SPLIT");
    EXPECT_EQ(receipt["amountTendered"], 500.0);
    // 500 - 400.25 = 99.75.
    EXPECT_EQ(receipt["changeDue"], 99.75); // on the cash part, not the total
    EXPECT_EQ(receipt["transferBank"], nullptr);
    // A bank is kept, trimmed, on the transfer part only; the "X" sent with the card part is
    // dropped to null.
    const Json parts = Json::parse(R"([
        {"method": "CASH", "amount": 400.25, "transferBank": null},
        {"method": "CARD", "amount": 424.75, "transferBank": null},
        {"method": "TRANSFER", "amount": 250.0, "transferBank": "GTBank"}])");
    EXPECT_EQ(receipt["payments"], parts);
    const auto listed = shop.api.get("/api/sales", shop.owner).body["sales"];
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["payments"], parts);

    // With no cash part nothing is tendered; two parts by card are two cards.
    const auto cards = shop.api.post("/api/sales", shop.splitBody(Json::parse(R"([
                                        {"method": "CARD", "amount": 1000},
                                        {"method": "CARD", "amount": 75}])")),
                                     shop.owner);
    // The two card parts, 1000 + 75, again make 1075.00, and they stay valid although they share a
    // method.
    ASSERT_EQ(cards.status, 201) << cards.raw;
    EXPECT_EQ(cards.body["receipt"]["amountTendered"], nullptr);
    EXPECT_EQ(cards.body["receipt"]["changeDue"], nullptr);
    // A sale paid one way lists no parts, as before.
    const auto plain = shop.api.post("/api/sales", cartBody({{shop.item, 1}}), shop.owner);
    EXPECT_FALSE(plain.body["receipt"].contains("payments")) << plain.raw;

    const auto z = shop.api.get("/api/sales/z-report", shop.owner).body;
    // CARD gathers the card part of the first sale, both parts of the second and the plain sale of
    // one item with VAT: 424.75 + 1000 + 75 + 107.50 = 1607.25.
    EXPECT_EQ(z["totals"], Json::parse(R"({"CASH": 400.25, "CARD": 1607.25, "TRANSFER": 250.0})"))
        << z;
    EXPECT_EQ(z["grossTotal"], 2257.5);
    // Sales are counted, not parts: the three sales hold six payments between them.
    EXPECT_EQ(z["transactionCount"], 3);

    // The cashier chooses how a split sale's refund is paid, as for any sale.
    const auto back =
        shop.api.post("/api/sales/" + receipt["id"].get<std::string>() + "/returns",
                      {{"items", {{{"productId", shop.item}, {"quantity", 10}, {"restock", true}}}},
                       {"reason", "OTHER"},
                       {"note", nullptr},
                       {"refundMethod", "CARD"}},
                      shop.owner);
    ASSERT_EQ(back.status, 201) << back.raw;
    // The whole 1075.00 goes back by card although only 424.75 of it was paid that way, so a
    // refund is not bound to the sale's parts.
    EXPECT_EQ(back.body["return"]["refundTotal"], 1075.0);
    EXPECT_EQ(shop.api.get("/api/sales/z-report", shop.owner).body["refunds"]["CARD"], 1075.0);
}

TEST(SplitPayments, PartsThatDoNotAddUpToTheTotalAreRefusedAndRecordNothing) {
    Shop shop;
    struct Case {
        Json parts;
        Json tendered;
        std::string error;
    };
    // Some bodies break more than one rule, and the expected text fixes which is reported. 1100
    // and -25 do add up to 1075, but the negative part is named, not the card part above the
    // total. 1075.01 by transfer is reported as too large for a transfer, not as a wrong sum, and
    // eleven parts of 0 as too many.
    const std::vector<Case> cases = {
        {Json::parse(R"([{"method": "CASH", "amount": 400}, {"method": "CARD", "amount": 675}])"),
         300, "Amount tendered is less than the cash part of the payment."},
        {Json::parse(
             R"([{"method": "CASH", "amount": 400}, {"method": "CARD", "amount": 674.99}])"),
         400, "The parts of this payment add up to 1074.99, not the total of 1075.00."},
        {Json::parse(R"([{"method": "CASH", "amount": 400}, {"method": "CARD", "amount": 676}])"),
         400, "The parts of this payment add up to 1076.00, not the total of 1075.00."},
        {Json::parse(R"([{"method": "CARD", "amount": 1100}, {"method": "CASH", "amount": -25}])"),
         nullptr, "A part of a split payment cannot be negative."},
        {Json::parse(R"([{"method": "TRANSFER", "amount": 1075.01}])"), nullptr,
         "A card or transfer part cannot be more than the total of 1075.00."},
        {Json::parse(
             R"([{"method": "CASH", "amount": 1000.005}, {"method": "CARD", "amount": 75}])"),
         2000, "Each part of a split payment must be in whole cents."},
        {Json::parse(R"([{"method": "SPLIT", "amount": 1075}])"), nullptr,
         "Each part's \"method\" must be CASH, CARD or TRANSFER."},
        {Json::parse(R"([{"method": "CARD", "amount": "1075"}])"), nullptr,
         "Each part's \"amount\" must be a number."},
        {Json::parse(R"([1075])"), nullptr,
         "Each part of \"payments\" must be an object with \"method\" and \"amount\"."},
        {Json::array(), nullptr, "A split payment lists its parts under \"payments\"."},
        {nullptr, nullptr, "A split payment lists its parts under \"payments\"."},
        {Json(std::vector<Json>(11, Json{{"method", "CARD"}, {"amount", 0}})), nullptr,
         "A split payment has at most 10 parts."},
    };
    for (const auto& c : cases) {
        Json body = shop.splitBody(c.parts, c.tendered);
        // This case sends no "payments" key at all, and has to get the same answer as the empty
        // list.
        if (c.parts.is_null())
            body.erase("payments");
        const auto answer = shop.api.post("/api/sales", body, shop.owner);
        EXPECT_EQ(answer.status, 400) << c.parts;
        EXPECT_EQ(answer.body, Json({{"error", c.error}})) << c.parts;
    }
    // The sale and its parts are in separate tables, so both are counted; stock still at the
    // opening 1000 shows that no refused cart of ten was taken from it.
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sales"), 0);
    EXPECT_EQ(countOf(shop.server, "SELECT COUNT(*) FROM sale_payments"), 0);
    EXPECT_EQ(stockOf(shop.server, shop.item), 1000);
}

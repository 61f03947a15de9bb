// Insights: today against yesterday, the top and slow products of a period, low stock, and the
// daily takings, all in the service's local days.

#include "reports/analytics.h"
#include "sales_fixture.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

#include <cmath>
#include <fstream>

using namespace brisklane::testing;
namespace sales = brisklane::server::sales;
namespace reports = brisklane::server::reports;

namespace {

// googletest takes ownership of the environment and sets it up before the first test, so nothing
// deletes it here. With local midnight at 23:00 UTC, a figure grouped by UTC day would land on the
// wrong day.
const auto* const kZone = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

// The members initialise in declaration order and each needs the one above it: the client needs
// the running server, and the sign-in needs the client.
struct Shop {
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    // Sells the lines by card; gives the sale's id.
    std::string sell(const std::vector<std::pair<std::string, int>>& lines, double discount = 0) {
        Json body = cartBody(lines);
        body["discountAmount"] = discount;
        const auto answer = api.post("/api/sales", body, owner);
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["receipt"].value("id", "");
    }
    // Rewrites the time in the table itself, so a sale made now counts for an earlier day. The
    // text must have the stored form, as daysAgoStart gives it.
    void moveSale(const std::string& id, const std::string& storedTime) {
        runSql(server,
               "UPDATE sales SET created_at = '" + storedTime + "' WHERE id = '" + id + "'");
    }
    Json get(const std::string& path) {
        const auto answer = api.get(path, owner);
        EXPECT_EQ(answer.status, 200) << path << ": " << answer.raw;
        return answer.body;
    }
};

// Goes back in local days first and converts to UTC last: if today is the 10th, daysAgoStart(1) is
// the start of the 9th, stored as 23:00 on the 8th.
std::string daysAgoStart(int days) {
    return sales::utcStartOf(sales::addDays(sales::localToday(), -days));
}

std::vector<std::string> namesOf(const Json& list) {
    std::vector<std::string> names;
    for (const auto& row : list)
        names.push_back(row["name"]);
    return names;
}

} // namespace

// Units sell at 10 and cost 6. Today takes 20 + 8 = 28 and earns 8 + 2 = 10; yesterday takes 40
// and earns 16. The changes are (28 - 40) / 40 = -30 % and (10 - 16) / 16 = -37.5 %. The voided 50
// and the 90 of two days ago must count for neither day.
TEST(Analytics, TheOverviewSetsTodayAgainstYesterday) {
    Shop shop;
    const auto widget = addProduct(shop.server, {"Widget", 10, 100, false, false, 6});
    shop.sell({{widget, 2}});    // 20, cost 12
    shop.sell({{widget, 1}}, 2); // 8 after a discount of 2, cost 6
    const auto voided = shop.sell({{widget, 5}});
    shop.api.post("/api/sales/" + voided + "/void", Json::object(), shop.owner);
    shop.moveSale(shop.sell({{widget, 4}}), daysAgoStart(1)); // yesterday's first moment
    shop.moveSale(shop.sell({{widget, 9}}), daysAgoStart(2));

    EXPECT_EQ(shop.get("/api/analytics/overview"), Json::parse(R"({
        "today": {"grossSales": 28.0, "profit": 10.0, "transactionCount": 2},
        "yesterday": {"grossSales": 40.0, "profit": 16.0, "transactionCount": 1},
        "percentChange": {"sales": -30, "profit": -37.5}})"));
}

// Price and cost are both 10, so today has sales of 10 and a profit of 0. Yesterday has neither,
// and a percentage of a zero base has no value, so both changes are null.
TEST(Analytics, AChangeFromNothingIsNull) {
    Shop shop;
    const auto widget = addProduct(shop.server, {"Widget", 10, 100, false, false, 10});
    shop.sell({{widget, 1}});
    const auto overview = shop.get("/api/analytics/overview");
    EXPECT_EQ(overview["today"]["profit"], 0.0);
    EXPECT_EQ(overview["percentChange"], Json::parse(R"({"sales": null, "profit": null})"));
}

TEST(Analytics, FiguresOfTheLargestSalesStayNumbers) {
    Shop shop;
    const auto gold = addProduct(shop.server, {"Gold", 1e12, 100});
    // A cent a unit, bought at the largest price: the most units make the deepest loss.
    const auto sand = addProduct(shop.server, {"Sand", 0.01, 0, true, false, 1e12});
    shop.sell({{gold, 1}});
    shop.sell({{gold, 1}});
    shop.sell({{sand, 1'000'000'000}});
    // Gives yesterday a base of one cent, not zero, so both percentage changes have to be real
    // numbers despite their size.
    shop.moveSale(shop.sell({{sand, 1}}), daysAgoStart(1));

    const auto overview = shop.get("/api/analytics/overview");
    // Two golds make 2e12, and a billion units of sand at 0.01 add 10,000,000.
    EXPECT_EQ(overview["today"]["grossSales"], 2'000'010'000'000.0) << overview;
    EXPECT_EQ(overview["yesterday"]["grossSales"], 0.01) << overview;
    const double loss = overview["today"]["profit"].get<double>();
    // The sand costs 1e9 x 1e12 = 1e21, more than a 64-bit integer can hold, and the gold offsets
    // at most 2e12 of it. JSON has no infinity, so an overflow could not arrive as a number.
    EXPECT_TRUE(std::isfinite(loss) && loss < -9.99e20) << overview;
    for (const char* change : {"sales", "profit"})
        EXPECT_TRUE(overview["percentChange"][change].is_number()) << overview;
    const auto top = shop.get("/api/analytics/products?days=30")["topProducts"];
    EXPECT_EQ(top[0]["name"], "Sand");
    EXPECT_EQ(top[0]["qtySold"], 1'000'000'001);
    EXPECT_EQ(shop.get("/api/sales/z-report")["grossTotal"], 2'000'010'000'000.0);
}

TEST(Analytics, ProductsRankWhatSoldInThePeriodAndListLowStock) {
    Shop shop;
    const auto tea = addProduct(shop.server, {"Tea", 1, 100});
    const auto milk = addProduct(shop.server, {"Milk", 1, 3});
    const auto salt = addProduct(shop.server, {"Salt", 1, 100});
    const auto soap = addProduct(shop.server, {"Soap", 1, 100});
    addProduct(shop.server, {"Rice", 1, 0, true}); // unlimited stock is never low
    // With Rice these make nine products that never sold, one short of the ten that lowDemand
    // lists.
    for (int i = 0; i < 8; ++i)
        addProduct(shop.server, {"Unsold " + std::to_string(i), 1, 100});
    // Rice gets the threshold too, with a stock of 0, so its absence from the low stock list comes
    // from being unlimited.
    runSql(shop.server, "UPDATE products SET low_stock_threshold = 5");

    shop.sell({{tea, 7}, {milk, 2}});
    shop.sell({{milk, 1}});
    const auto oldSale = shop.sell({{salt, 50}});
    // Today is one of the 30 days, so the period starts 29 days ago.
    shop.moveSale(oldSale, daysAgoStart(30)); // the day before a 30-day period starts
    const auto edgeSale = shop.sell({{soap, 1}});
    shop.moveSale(edgeSale, daysAgoStart(29)); // its first day
    // Forty soaps would put Soap ahead of Tea if voided sales counted.
    shop.api.post("/api/sales/" + shop.sell({{soap, 40}}) + "/void", Json::object(), shop.owner);

    const auto products = shop.get("/api/analytics/products?days=30");
    EXPECT_EQ(products["days"], 30);
    EXPECT_EQ(namesOf(products["topProducts"]), (std::vector<std::string>{"Tea", "Milk", "Soap"}));
    EXPECT_EQ(products["topProducts"][0]["qtySold"], 7);
    EXPECT_EQ(products["topProducts"][1]["qtySold"], 3);

    // Least sold first: never sold before sold long ago; ten at most.
    const auto slow = products["lowDemand"];
    ASSERT_EQ(slow.size(), 10u);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(slow[i]["qtySold"], 0);
        EXPECT_TRUE(slow[i]["lastSoldAt"].is_null()) << slow[i];
    }
    EXPECT_EQ(slow[0]["name"], "Rice");
    // Salt's 50 fall outside the period, so it counts 0 here, yet lastSoldAt reaches back past the
    // period and ranks it after the nine never sold.
    EXPECT_EQ(slow[9]["name"], "Salt");
    EXPECT_EQ(slow[9]["qtySold"], 0);
    EXPECT_EQ(slow[9]["lastSoldAt"], daysAgoStart(30));

    EXPECT_EQ(products["lowStock"], Json::parse(R"([
        {"productId": "p-Milk", "name": "Milk", "stockQty": 0, "lowStockThreshold": 5}])"));

    // One day looks at today alone.
    EXPECT_EQ(namesOf(shop.get("/api/analytics/products?days=1")["topProducts"]),
              (std::vector<std::string>{"Tea", "Milk"}));
}

TEST(Analytics, DaysMustBeAWholeNumberInRange) {
    Shop shop;
    for (const char* good : {"1", "366"})
        EXPECT_EQ(
            shop.api.get(std::string("/api/analytics/products?days=") + good, shop.owner).status,
            200)
            << good;
    // Besides values beyond either end, these cover a fraction, plain text, a number with trailing
    // text that a lenient parser would read as 30, and one too large for a 32-bit integer.
    for (const char* bad : {"0", "367", "-1", "3.5", "abc", "30x", "99999999999"}) {
        const auto answer =
            shop.api.get(std::string("/api/analytics/products?days=") + bad, shop.owner);
        EXPECT_EQ(answer.status, 400) << bad;
        EXPECT_EQ(answer.body["error"], "\"days\" must be a whole number from 1 to 366.") << bad;
    }
}

TEST(Analytics, DailySalesFallOnLocalDaysWithEmptyDaysKept) {
    Shop shop;
    const auto pen = addProduct(shop.server, {"Pen", 1, 1000});
    const auto today = sales::localToday();
    // The first moment of yesterday, and the last of the day before (local midnight is 23:00
    // UTC in this zone).
    shop.moveSale(shop.sell({{pen, 2}}), daysAgoStart(1));
    // Keeps the UTC date and its separator and replaces the time, giving the millisecond before
    // yesterday began.
    shop.moveSale(shop.sell({{pen, 3}}), daysAgoStart(1).substr(0, 11) + "22:59:59.999Z");
    shop.sell({{pen, 5}});

    const auto sql = brisklane::server::db::openSession(shop.server.databaseUrl());
    const auto tenant = [&] {
        std::string id;
        *sql << "SELECT id FROM tenants", soci::into(id);
        return id;
    }();
    const auto days = reports::dailySales(*sql, tenant, reports::periodEndingToday(4));
    ASSERT_EQ(days.size(), 4u);
    EXPECT_EQ(sales::dayText(days[0].day), sales::dayText(sales::addDays(today, -3)));
    EXPECT_EQ(sales::dayText(days[3].day), sales::dayText(today));
    const std::vector<double> totals{days[0].grossSales, days[1].grossSales, days[2].grossSales,
                                     days[3].grossSales};
    // Oldest first: three days ago had no sale and still has its entry of 0, so a day's position
    // gives its date.
    EXPECT_EQ(totals, (std::vector<double>{0, 3, 2, 5}));
}

TEST(Analytics, TheExportIsAPdfOfTheBusinessFigures) {
    Shop shop;
    const auto widget = addProduct(shop.server, {"Blue Widget", 1250.5, 100, false, false, 1000});
    // Takes 2 x 1250.50 = 2501.00 and earns 2501.00 - 2 x 1000 = 501.00, the amounts looked for in
    // the text.
    shop.sell({{widget, 2}});
    const auto answer = shop.api.get("/api/analytics/export.pdf?days=30", shop.owner);
    ASSERT_EQ(answer.status, 200);
    ASSERT_EQ(answer.raw.rfind("%PDF-", 0), 0u);

    TempDir dir;
    const auto pdf = dir / "insights.pdf";
    std::ofstream(pdf, std::ios::binary) << answer.raw;
    // The trailing dash sends the text to standard output.
    const auto text = runCommand("pdftotext -layout '" + pdf.string() + "' -").output;
    for (const char* expected : {"Corner Shop", "Blue Widget", "₦2,501.00", "₦501.00"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in:\n" << text;
    EXPECT_EQ(shop.api.get("/api/analytics/export.pdf?days=0", shop.owner).status, 400);
}

// Tills selling the same products at once, their carts naming them in opposite orders: every
// sale goes through (no two wait on each other's rows in turn), the stock falls by exactly what
// was sold, and each sale's entry joins one unbroken activity log.

#include "activity/activity_chain.h"
#include "sales_fixture.h"

#include <thread>
#include <vector>

using namespace brisklane::testing;

TEST(ConcurrentSales, CartsInOppositeOrdersAllSucceedWithTheStockAndTheLogRight) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    const std::vector<std::string> ids{addProduct(server, {"Tea", 100, 1000}),
                                       addProduct(server, {"Milk", 50, 1000}),
                                       addProduct(server, {"Salt", 20, 1000})};
    constexpr int kTills = 8, kSales = 10;
    std::vector<int> created(kTills, 0);
    std::vector<std::thread> tills;
    for (int t = 0; t < kTills; ++t)
        tills.emplace_back([&, t] {
            Api till(server, "till-" + std::to_string(100000 + t));
            // Half the tills list the products forwards, half backwards.
            std::vector<std::pair<std::string, int>> lines;
            for (std::size_t i = 0; i < ids.size(); ++i)
                lines.emplace_back(t % 2 ? ids[ids.size() - 1 - i] : ids[i], 1);
            for (int s = 0; s < kSales; ++s)
                created[t] += till.post("/api/sales", cartBody(lines), owner).status == 201;
        });
    for (auto& till : tills)
        till.join();

    for (int t = 0; t < kTills; ++t)
        EXPECT_EQ(created[t], kSales) << "till " << t;
    for (const auto& id : ids)
        EXPECT_EQ(stockOf(server, id), 1000 - kTills * kSales) << id;
    waitUntilSealed(server);
    EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM activity_log WHERE action = 'SALE_CREATE'"),
              kTills * kSales);
    const auto check = brisklane::server::activity::verifyChain(server.databaseUrl());
    EXPECT_FALSE(check.broken);
    EXPECT_EQ(check.waiting, 0);
}

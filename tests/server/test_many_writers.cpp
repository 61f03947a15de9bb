// Checks that come before a write (is the name taken, is there a default already) hold when
// many tills write at once, on either engine.

#include "service_fixture.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

using namespace brisklane::testing;

namespace {

// Sends one request from each of n clients at the same moment; gives the statuses in order.
std::vector<int> atOnce(const TestServer& server, int n,
                        const std::function<Answer(Api&, int)>& request) {
    std::vector<int> statuses(n);
    std::vector<std::thread> clients;
    for (int i = 0; i < n; ++i)
        clients.emplace_back([&, i] {
            Api api(server);
            statuses[i] = request(api, i).status;
        });
    for (auto& client : clients)
        client.join();
    return statuses;
}

int countOf(const std::vector<int>& statuses, int status) {
    return static_cast<int>(std::ranges::count(statuses, status));
}

} // namespace

TEST(ManyWriters, OneNameOneBarcodeAndOneDefaultPrinterWhateverTheRace) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);

    const auto categories = atOnce(server, 8, [&](Api& client, int) {
        return client.post("/api/categories", {{"name", "Tea"}}, owner);
    });
    EXPECT_EQ(countOf(categories, 201), 1);
    EXPECT_EQ(countOf(categories, 409), 7);

    const auto products = atOnce(server, 8, [&](Api& client, int i) {
        return client.post("/api/products",
                           {{"name", "Tea " + std::to_string(i)},
                            {"barcode", "5000000000001"},
                            {"sellingPrice", 3}},
                           owner);
    });
    EXPECT_EQ(countOf(products, 201), 1);
    EXPECT_EQ(countOf(products, 409), 7);

    const auto printers = atOnce(server, 8, [&](Api& client, int i) {
        return client.post("/api/printers",
                           {{"name", "Till " + std::to_string(i)},
                            {"type", "USB"},
                            {"host", nullptr},
                            {"port", nullptr},
                            {"address", nullptr},
                            {"isDefault", true}},
                           owner);
    });
    EXPECT_EQ(countOf(printers, 201), 8);
    const auto listed = api.get("/api/printers", owner).body["printers"];
    ASSERT_EQ(listed.size(), 8u);
    EXPECT_EQ(std::ranges::count_if(listed, [](const Json& p) { return p["isDefault"] == true; }),
              1);

    // Every change above was logged once, in an order of its own.
    const auto logs = api.get("/api/activity-log", owner).body["logs"];
    EXPECT_EQ(logs.size(), 2u + 1u + 1u + 8u);
}

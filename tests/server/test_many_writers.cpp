// Checks that come before a write (is the name taken, is there a default already) hold when
// many tills write at once, on either engine; writers take SQLite's writer session in turn.

#include "db/database.h"
#include "db/transaction.h"
#include "service_fixture.h"

#include <algorithm>
#include <functional>
#include <future>
#include <soci/soci.h>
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

// Asked from another thread: std::mutex::try_lock by its owner is undefined.
bool writerTurnIsFree() {
    return std::async(std::launch::async,
                      [] {
                          const bool free = brisklane::server::db::writerTurn().try_lock();
                          if (free)
                              brisklane::server::db::writerTurn().unlock();
                          return free;
                      })
        .get();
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

// A statement prepared in a transaction is finalized when it goes out of scope, after the commit.
// SQLite's writer session serves one thread at a time, so the next writer may take it only once
// the transaction and its statements have ended.
TEST(ManyWriters, TheNextWriterWaitsUntilTheLastTransactionHasEnded) {
    namespace db = brisklane::server::db;
    const TempDir dir;
    db::Database database("file:" + (dir / "brisklane.db").string(), 1);
    {
        db::WriteTransaction tx(database);
        soci::statement statement = (tx->prepare << "SELECT 1");
        statement.execute(true);
        tx.commit();
        EXPECT_FALSE(writerTurnIsFree());
    }
    EXPECT_TRUE(writerTurnIsFree());
}

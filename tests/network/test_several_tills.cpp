// Three tills and the shop's service, each on a host of its own: the service serves HTTPS with a
// certificate it made itself; each till joins it by its fingerprint, signs in as its own cashier
// and sells while the others do. Every sale is recorded once and the stock adds up; a service
// with another certificate on the same address is then refused.

#include "hosted_service.h"
#include "hosted_till.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>
#include <sqlite3.h>

using namespace brisklane::testing;

namespace {

constexpr int kTills = 3;
constexpr int kSalesPerTill = 10;
constexpr int kStock = 1000;
const std::string kPassword = "shop-pass-2027";

long long scalar(const std::string& databaseUrl, const std::string& query) {
    sqlite3* db = nullptr;
    sqlite3_open(databaseUrl.substr(5).c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr);
    const long long value =
        sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

TEST(SeveralTills, JoinByTheFingerprintSellAtOnceAndRefuseAnImpostor) {
    if (!TestNetwork::available())
        GTEST_SKIP() << "network namespaces need root and iproute2";
    const TempDir folder;
    const TestNetwork network(1 + kTills);
    const std::string url = "https://" + network.address(0) + ":4100";
    {
        const HostedService service(network, folder.path() / "service");
        const std::string fingerprint = service.fingerprint();
        ASSERT_FALSE(fingerprint.empty());

        // The first till sets the shop up: its owner, a product, a cashier for each till.
        const auto prepare = startTill(network, 1, folder.path(),
                                       {url, fingerprint, "prepare", "owner@shop.test", kPassword,
                                        std::to_string(kTills), std::to_string(kStock)});
        ASSERT_EQ(prepare->wait(), 0) << prepare->output();

        std::vector<std::unique_ptr<ChildProcess>> tills;
        for (int i = 1; i <= kTills; ++i)
            tills.push_back(
                startTill(network, i, folder.path(),
                          {url, fingerprint, "sell", "cashier" + std::to_string(i) + "@shop.test",
                           kPassword, std::to_string(kSalesPerTill)}));
        std::set<std::string> saleIds;
        for (const auto& selling : tills) {
            EXPECT_EQ(selling->wait(), 0) << selling->output();
            const std::string output = selling->output();
            const std::regex sale("sale ([^\\n]+)");
            for (auto it = std::sregex_iterator(output.begin(), output.end(), sale);
                 it != std::sregex_iterator(); ++it)
                saleIds.insert((*it)[1]);
        }
        EXPECT_EQ(saleIds.size(), std::size_t(kTills * kSalesPerTill));
        EXPECT_EQ(scalar(service.databaseUrl(), "SELECT COUNT(*) FROM sales"),
                  kTills * kSalesPerTill);
        EXPECT_EQ(scalar(service.databaseUrl(), "SELECT COUNT(DISTINCT cashier_id) FROM sales"),
                  kTills);
        EXPECT_EQ(scalar(service.databaseUrl(), "SELECT stock_qty FROM products"),
                  kStock - kTills * kSalesPerTill);
    }

    // Another service, with a certificate of its own, on the shop service's address.
    const HostedService impostor(network, folder.path() / "impostor");
    ASSERT_FALSE(impostor.fingerprint().empty());
    const auto check = startTill(network, 1, folder.path(), {url, "", "check"});
    EXPECT_EQ(check->wait(), 3) << check->output();
    EXPECT_NE(check->output().find("The shop's service shows a different certificate than when "
                                   "this till joined it. Ask the owner before you go on."),
              std::string::npos)
        << check->output();
}

} // namespace

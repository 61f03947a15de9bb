// A till that sells through a cut link: the shop's service on one host, a till on another. The
// till sells, its cable is pulled in the middle of the run and it sells on from its queue; it is
// killed while the sales wait, then started again once the cable is back, and its cashier signs
// in. Every sale it made is then recorded once, with the stock it took, the activity log's chain
// holds, and nothing is left in its queue. On the run's database engine.

#include "db/database.h"
#include "hosted_service.h"
#include "hosted_till.h"
#include "server_process.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <soci/soci.h>
#include <thread>

using namespace brisklane::testing;
using namespace std::chrono_literals;

namespace {

constexpr int kOnlineBeforeCut = 20;
constexpr int kQueued = 200;
constexpr int kStock = 5000;
const std::string kPassword = "shop-pass-2027";
const std::string kCashier = "cashier1@shop.test";

/// One sale as the till printed it; `id` is the service's, for a sale it confirmed at once.
struct SoldSale {
    std::string key;
    int quantity = 0;
    std::optional<std::string> id;
};

std::vector<SoldSale> salesIn(const std::string& output) {
    const std::regex line("sale (online|queued) (\\S+) (\\d+)(?: (\\S+))?\\n");
    std::vector<SoldSale> sales;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& found = *it;
        SoldSale sale{found[2], std::stoi(found[3]), std::nullopt};
        if (found[1] == "online")
            sale.id = found[4];
        sales.push_back(std::move(sale));
    }
    return sales;
}

long long onlineIn(const std::vector<SoldSale>& sales) {
    return std::ranges::count_if(sales, [](const SoldSale& sale) { return sale.id.has_value(); });
}

/// Whether `done` holds for the process's output within `limit`.
bool waitForOutput(const ChildProcess& process, std::chrono::seconds limit,
                   const std::function<bool(const std::string&)>& done) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done(process.output()))
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

long long count(soci::session& sql, const std::string& query) {
    long long value = -1;
    sql << query, soci::into(value);
    return value;
}

/// A sale the service recorded; `received` when it came from a till's queue (received_at).
struct RecordedSale {
    std::string id;
    bool received = false;
};

std::map<std::string, RecordedSale> recordedByKey(soci::session& sql) {
    std::map<std::string, RecordedSale> sales;
    const soci::rowset<soci::row> rows =
        (sql.prepare << "SELECT idempotency_key, id, received_at FROM sales");
    for (const soci::row& row : rows)
        sales[row.get<std::string>(0)] = {row.get<std::string>(1),
                                          row.get_indicator(2) == soci::i_ok};
    return sales;
}

/// Checks that each sale the till made is recorded, a confirmed one under the id the till was
/// given and as made, a queued one as received later; but for one whose answer the cut lost: the
/// service had recorded it as made, and the resend gave that sale back. Gives how many of those.
long long answersLostAtTheCut(const std::vector<SoldSale>& sold,
                              const std::map<std::string, RecordedSale>& recorded) {
    long long lost = 0;
    bool seenQueued = false;
    for (const SoldSale& sale : sold) {
        const auto found = recorded.find(sale.key);
        if (found == recorded.end()) {
            ADD_FAILURE() << "sale " << sale.key << " was not recorded";
            continue;
        }
        if (sale.id) {
            EXPECT_EQ(found->second.id, *sale.id) << sale.key;
            EXPECT_FALSE(found->second.received) << sale.key;
        } else if (!found->second.received) {
            EXPECT_FALSE(seenQueued) << "queued sale " << sale.key << " was recorded as made, "
                                     << "yet only the sale on the wire at the cut can be";
            ++lost;
        }
        seenQueued = seenQueued || !sale.id;
    }
    return lost;
}

/// What the till's queue holds: the service's sale id by key, for the entries sent.
std::map<std::string, std::string> sentByKey(soci::session& outbox) {
    std::map<std::string, std::string> sent;
    const soci::rowset<soci::row> rows =
        (outbox.prepare << "SELECT idempotency_key, service_sale_id FROM queued_sales "
                           "WHERE state = 'SENT'");
    for (const soci::row& row : rows)
        sent[row.get<std::string>(0)] = row.get<std::string>(1, "");
    return sent;
}

TEST(OfflineSales, ATillSellsThroughACutLinkSurvivesAKillAndSendsEachSaleOnce) {
    if (!TestNetwork::available())
        GTEST_SKIP() << "network namespaces need root and iproute2";
    const auto started = std::chrono::steady_clock::now();
    const TempDir folder;
    const TestDatabase database;
    const TestNetwork network(2);
    const std::string url = "https://" + network.address(0) + ":4100";
    const HostedService service(network, folder.path() / "service", database.url());
    const std::string fingerprint = service.fingerprint();
    ASSERT_FALSE(fingerprint.empty());
    const std::string outboxUrl =
        "file:" + (tillDataFolder(folder.path(), 1) / "outbox.db").string();

    const auto prepare = startTill(
        network, 1, folder.path(),
        {url, fingerprint, "prepare", "owner@shop.test", kPassword, "1", std::to_string(kStock)});
    ASSERT_EQ(prepare->wait(), 0) << prepare->output();

    // The cable is pulled while the till sells, so that a sale may be on the wire when it goes.
    const auto selling =
        startTill(network, 1, folder.path(),
                  {url, fingerprint, "sell-through", kCashier, kPassword, std::to_string(kQueued)});
    ASSERT_TRUE(waitForOutput(*selling, 30s, [](const std::string& output) {
        return onlineIn(salesIn(output)) >= kOnlineBeforeCut;
    })) << selling->output();
    network.cut(1);
    ASSERT_TRUE(waitForOutput(*selling, 60s, [](const std::string& output) {
        return output.find("sold, ") != std::string::npos;
    })) << selling->output();
    const std::vector<SoldSale> sold = salesIn(selling->output());
    const long long online = onlineIn(sold);
    const long long queued = static_cast<long long>(sold.size()) - online;
    ASSERT_EQ(queued, kQueued) << selling->output();
    EXPECT_EQ(count(*brisklane::server::db::openSession(outboxUrl),
                    "SELECT COUNT(*) FROM queued_sales WHERE state = 'WAITING'"),
              kQueued);

    // Killed with its sales waiting; the cable back; started again, its cashier signs in.
    kill(selling->pid(), SIGKILL);
    EXPECT_EQ(selling->wait(), 128 + SIGKILL);
    network.restore(1);
    const auto sending =
        startTill(network, 1, folder.path(), {url, fingerprint, "send", kCashier, kPassword});
    ASSERT_EQ(sending->wait(), 0) << sending->output();
    std::smatch sentLine;
    const std::string sendingOutput = sending->output();
    ASSERT_TRUE(std::regex_search(sendingOutput, sentLine, std::regex("sent in [^\\n]+")))
        << sendingOutput;

    const auto sql = brisklane::server::db::openSession(service.databaseUrl());
    const std::map<std::string, RecordedSale> recorded = recordedByKey(*sql);
    const long long recordedCount = count(*sql, "SELECT COUNT(*) FROM sales");
    EXPECT_EQ(recordedCount, static_cast<long long>(sold.size()));
    EXPECT_EQ(count(*sql, "SELECT COUNT(DISTINCT idempotency_key) FROM sales"), recordedCount);

    const long long answersLost = answersLostAtTheCut(sold, recorded);
    double stock = -1;
    *sql << "SELECT stock_qty FROM products", soci::into(stock);
    int quantities = 0;
    for (const SoldSale& sale : sold)
        quantities += sale.quantity;
    EXPECT_EQ(stock, kStock - quantities);
    EXPECT_EQ(count(*sql, "SELECT COUNT(*) FROM activity_log WHERE action = 'SALE_CREATE'"),
              online + answersLost);
    EXPECT_EQ(count(*sql, "SELECT COUNT(*) FROM activity_log WHERE action = 'SALE_OFFLINE'"),
              queued - answersLost);
    ServerProcess verify({"verify-log"}, {"DATABASE_URL=" + service.databaseUrl()},
                         folder.path() / "verify-log.log");
    EXPECT_EQ(verify.wait(), 0) << verify.output();

    // The till's queue: nothing left to send, and each entry sent names the sale recorded.
    const auto outbox = brisklane::server::db::openSession(outboxUrl);
    EXPECT_EQ(count(*outbox, "SELECT COUNT(*) FROM queued_sales WHERE state <> 'SENT'"), 0);
    const std::map<std::string, std::string> sent = sentByKey(*outbox);
    EXPECT_EQ(static_cast<long long>(sent.size()), queued);
    for (const auto& [key, saleId] : sent) {
        const auto found = recorded.find(key);
        EXPECT_TRUE(found != recorded.end() && found->second.id == saleId) << key;
    }

    std::cout << "online " << online << ", queued " << queued << " (" << answersLost
              << " answered but lost at the cut), recorded " << recordedCount << ", stock " << stock
              << " of " << kStock << ", "
              << std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() -
                                                                  started)
                     .count()
              << " s; " << verify.output() << sentLine[0] << "\n";
}

} // namespace

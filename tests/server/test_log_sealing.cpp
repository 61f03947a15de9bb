// PostgreSQL's activity entries go in unsealed and are sealed after their transactions end, in
// seq order: a transaction still open holds back later entries, a rolled-back one leaves a gap,
// and entries committed by a service that died before sealing them are sealed by the next.
// SQLite seals each entry as it is written (test_activity_chain).

#include "activity/activity_chain.h"
#include "activity/activity_log.h"
#include "activity/chain_sealer.h"
#include "db/database.h"
#include "db/transaction.h"
#include "server_process.h"
#include "support/temp_dir.h"
#include "support/test_database.h"

#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <soci/soci.h>
#include <string>
#include <thread>

using namespace brisklane::testing;
namespace activity = brisklane::server::activity;
namespace db = brisklane::server::db;

namespace {

// A migrated PostgreSQL database with one business, and no service sealing its log.
class LogSealing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsUsePostgresql())
            GTEST_SKIP() << "SQLite seals each entry as it is written";
        m_database.emplace(true);
        TempDir dir;
        ASSERT_EQ(
            ServerProcess({"migrate", "deploy"}, {"DATABASE_URL=" + url()}, dir / "m.log").wait(),
            0);
        *session() << "INSERT INTO tenants (id, name, business_profile, created_at) VALUES "
                      "('t1', 'Shop', 'RETAIL', '2026-01-01T00:00:00.000Z')";
    }

    const std::string& url() const { return m_database->url(); }
    std::unique_ptr<soci::session> session() const { return db::openSession(url()); }

    // An entry written in a transaction on `sql`, left open for the caller to end.
    static std::unique_ptr<db::WriteTransaction> append(soci::session& sql,
                                                        const std::string& action) {
        auto tx = std::make_unique<db::WriteTransaction>(sql);
        activity::appendActivity(sql, {"t1", std::nullopt, "Ada", "till-1"}, action, "m");
        return tx;
    }

    // Steps the sealer until nothing waits; how many entries it sealed.
    long long sealAll(activity::ChainSealer& sealer) const {
        const auto sql = session();
        long long sealed = sealer.step(*sql);
        for (int i = 0; i < 1000 && sealer.waiting(); ++i) {
            sealed += sealer.step(*sql);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return sealed;
    }

    std::optional<TestDatabase> m_database;
};

TEST_F(LogSealing, AnOpenTransactionHoldsBackLaterEntriesAndARolledBackOneLeavesAGap) {
    const auto first = session(), second = session(), third = session();
    auto open = append(*first, "FIRST");               // takes the lower seq, commits last
    append(*second, "SECOND")->commit();               // commits first
    { const auto abandoned = append(*third, "GONE"); } // rolled back: its seq never appears

    activity::ChainSealer sealer;
    const auto sql = session();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sealer.step(*sql), 0);
    EXPECT_TRUE(sealer.waiting());
    auto check = activity::verifyChain(url());
    EXPECT_EQ(check.checked, 0);
    EXPECT_EQ(check.waiting, 1);
    EXPECT_FALSE(check.broken);

    open->commit();
    EXPECT_EQ(sealAll(sealer), 2);
    check = activity::verifyChain(url());
    EXPECT_EQ(check.checked, 2);
    EXPECT_EQ(check.waiting, 0);
    EXPECT_FALSE(check.broken);
    std::string order;
    soci::rowset<std::string> actions = (sql->prepare << "SELECT action FROM activity_log "
                                                         "WHERE hash IS NOT NULL ORDER BY seq");
    for (const auto& action : actions)
        order += action + " ";
    EXPECT_EQ(order, "FIRST SECOND ");
}

TEST_F(LogSealing, EntriesADeadServiceCommittedAreSealedByTheNextAndVerifyLogSaysTheyWait) {
    const auto sql = session();
    activity::ChainSealer before;
    append(*sql, "A")->commit();
    append(*sql, "B")->commit();
    EXPECT_EQ(sealAll(before), 2);
    // The service dies after these commit, before it seals them.
    append(*sql, "C")->commit();
    append(*sql, "D")->commit();

    TempDir dir;
    ServerProcess waiting({"verify-log"}, {"DATABASE_URL=" + url()}, dir / "waiting.log");
    EXPECT_EQ(waiting.wait(), 0) << waiting.output();
    EXPECT_NE(waiting.output().find("intact: 2 entries checked"), std::string::npos)
        << waiting.output();
    EXPECT_NE(waiting.output().find("2 newer entries are waiting"), std::string::npos)
        << waiting.output();

    activity::ChainSealer next;
    EXPECT_EQ(sealAll(next), 2);
    const auto check = activity::verifyChain(url());
    EXPECT_EQ(check.checked, 4);
    EXPECT_EQ(check.waiting, 0);
    EXPECT_FALSE(check.broken);
}

TEST_F(LogSealing, AnUnsealedEntryBeforeASealedOneIsAFault) {
    const auto sql = session();
    for (const char* action : {"A", "B", "C"})
        append(*sql, action)->commit();
    activity::ChainSealer sealer;
    sealAll(sealer);
    *sql << "DROP TRIGGER activity_log_no_update ON activity_log";
    std::string middle;
    *sql << "SELECT id FROM activity_log ORDER BY seq LIMIT 1 OFFSET 1", soci::into(middle);
    *sql << "UPDATE activity_log SET hash = NULL WHERE id = :id", soci::use(middle);

    const auto check = activity::verifyChain(url());
    ASSERT_TRUE(check.broken);
    EXPECT_EQ(check.broken->id, middle);
    EXPECT_EQ(check.checked, 1);
}

TEST_F(LogSealing, OnlyAnUnsealedEntryTakesASealAndNothingElseChanges) {
    const auto sql = session();
    append(*sql, "A")->commit();
    for (const char* statement : {"UPDATE activity_log SET metadata = 'x', hash = 'h'",
                                  "UPDATE activity_log SET hash = NULL"})
        EXPECT_THROW(*sql << statement, std::exception) << statement;
    activity::ChainSealer sealer;
    EXPECT_EQ(sealAll(sealer), 1);
    EXPECT_THROW(*sql << "UPDATE activity_log SET hash = 'h'", std::exception);
    EXPECT_FALSE(activity::verifyChain(url()).broken);
}

} // namespace

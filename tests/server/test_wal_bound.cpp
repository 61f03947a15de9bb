// The SQLite write-ahead log stays bounded while writers never pause and readers keep reading:
// the checkpointer restarts it under the writers' turn although they never leave it fully copied.

#include "db/database.h"
#include "db/transaction.h"
#include "support/test_database.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <gtest/gtest.h>
#include <soci/soci.h>
#include <string>
#include <thread>
#include <vector>

using namespace brisklane::testing;
namespace db = brisklane::server::db;

TEST(WalBound, StaysBoundedUnderWritersThatNeverPauseAndReadersThatKeepReading) {
    if (testsUsePostgresql())
        GTEST_SKIP() << "the write-ahead log is SQLite's";
    const TestDatabase database;
    db::Database pool(database.url(), 4);
    {
        db::WriteTransaction tx(pool);
        *tx << "CREATE TABLE payloads (id INTEGER PRIMARY KEY, body BLOB NOT NULL)";
        tx.commit();
    }
    constexpr std::uintmax_t kBound = 48ull << 20;
    constexpr std::size_t kBodyBytes = 16 << 10;
    // The bodies alone would fill a log that never restarted four times past the bound.
    constexpr long kWrites = 4 * kBound / kBodyBytes;
    const std::string body(kBodyBytes, 'x');
    std::atomic<long> written{0};
    std::atomic<bool> done{false};

    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w)
        threads.emplace_back([&] {
            while (written++ < kWrites) {
                db::WriteTransaction tx(pool);
                *tx << "INSERT INTO payloads (body) VALUES (:body)", soci::use(body);
                *tx << "DELETE FROM payloads WHERE id < (SELECT max(id) FROM payloads) - 100";
                tx.commit();
            }
        });
    for (int r = 0; r < 2; ++r)
        threads.emplace_back([&] {
            while (!done) {
                const auto sql = pool.lease();
                long count = 0;
                *sql << "SELECT count(*) FROM payloads", soci::into(count);
            }
        });

    const auto wal = database.sqlitePath().string() + "-wal";
    std::uintmax_t largest = 0;
    while (written < kWrites) {
        std::error_code absent;
        const auto size = std::filesystem::file_size(wal, absent);
        if (!absent)
            largest = std::max(largest, size);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    done = true;
    for (auto& thread : threads)
        thread.join();
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, kBound);
}

// Statements kept prepared on a pooled session: each run binds afresh, and one left part-read
// holds no read open, so later statements on the session see what others wrote since.

#include "db/database.h"
#include "db/prepared_statement.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <soci/soci.h>
#include <string>

using brisklane::server::db::Database;
using brisklane::server::db::PreparedStatement;

namespace {

constexpr const char* kByName = "SELECT stock FROM shelf WHERE name = :name";

int stockOf(soci::session& sql, const std::string& name) {
    int stock = -1;
    PreparedStatement st(sql, kByName);
    st, soci::use(name), soci::into(stock);
    return st.execute() ? stock : -1;
}

} // namespace

TEST(PreparedStatements, RebindEachRunAndSeeLaterWritesAfterAPartRead) {
    const brisklane::testing::TestDatabase database;
    const auto other = brisklane::server::db::openSession(database.url());
    *other << "CREATE TABLE shelf (name TEXT PRIMARY KEY, stock INTEGER NOT NULL)";
    *other << "INSERT INTO shelf (name, stock) VALUES ('rice', 1), ('salt', 2), ('tea', 3)";

    Database db(database.url(), 1);
    const auto sql = db.lease();
    EXPECT_EQ(stockOf(*sql, "rice"), 1);
    EXPECT_EQ(stockOf(*sql, "tea"), 3); // the kept statement, bound to another name
    EXPECT_EQ(stockOf(*sql, "flour"), -1);
    {
        // Read one row of three, then stop.
        int stock = 0;
        PreparedStatement st(*sql, "SELECT stock FROM shelf ORDER BY name");
        st, soci::into(stock);
        ASSERT_TRUE(st.execute());
        EXPECT_EQ(stock, 1);
    }
    *other << "UPDATE shelf SET stock = stock + 10";
    EXPECT_EQ(stockOf(*sql, "salt"), 12);
}

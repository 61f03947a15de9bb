// The activity log's chain of seals: written by every change, checked by `verify-log`, broken by
// an entry altered or removed behind the service's back.

#include "server_process.h"
#include "service_fixture.h"
#include "support/temp_dir.h"

#include <thread>

using namespace brisklane::testing;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string output;
};

// What verify-log says once the service has sealed every entry.
Outcome verifyLog(const TestServer& server) {
    waitUntilSealed(server);
    TempDir dir;
    ServerProcess process({"verify-log"}, {"DATABASE_URL=" + server.databaseUrl()},
                          dir / "output.log");
    const int exitCode = process.wait();
    return {exitCode, process.output()};
}

// The triggers that keep the log append-only, dropped as someone with the database's own
// tools could.
void dropTriggers(const TestServer& server) {
    const bool postgresql = server.databaseUrl().rfind("postgres", 0) == 0;
    for (const char* trigger : {"activity_log_no_update", "activity_log_no_delete"})
        runSql(server,
               std::string("DROP TRIGGER ") + trigger + (postgresql ? " ON activity_log" : ""));
}

std::string idAtSeq(const TestServer& server, int position) {
    const auto sql = brisklane::server::db::openSession(server.databaseUrl());
    std::string id;
    *sql << "SELECT id FROM activity_log ORDER BY seq LIMIT 1 OFFSET " + std::to_string(position),
        soci::into(id);
    return id;
}

// Writers of several tills at once, each change with its entry.
void addCategoriesAtOnce(Api& api, const TestServer& server, const std::string& token) {
    std::vector<std::thread> tills;
    for (int t = 0; t < 8; ++t)
        tills.emplace_back([&server, &token, t] {
            Api till(server);
            for (int i = 0; i < 5; ++i)
                till.post("/api/categories", {{"name", "C" + std::to_string(t * 10 + i)}}, token);
        });
    for (auto& till : tills)
        till.join();
    EXPECT_EQ(api.get("/api/categories", token).body["categories"].size(), 40u);
}

} // namespace

TEST(ActivityChain, AnIntactLogIsCountedEvenWithManyWritersAtOnce) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    addCategoriesAtOnce(api, server, owner);

    const auto check = verifyLog(server);
    EXPECT_EQ(check.exitCode, 0) << check.output;
    // SETUP, LOGIN and 40 CATEGORY_CREATE.
    EXPECT_NE(check.output.find("The activity log is intact: 42 entries checked."),
              std::string::npos)
        << check.output;
}

TEST(ActivityChain, AnEntryAlteredOrRemovedBehindTheServicesBackIsNamed) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    for (const char* name : {"Tea", "Bread", "Milk", "Salt"})
        api.post("/api/categories", {{"name", name}}, owner);
    waitUntilSealed(server);
    dropTriggers(server);

    // The third entry's metadata changed: it is the first that does not match.
    const std::string altered = idAtSeq(server, 2);
    runSql(server, "UPDATE activity_log SET metadata = 'Coffee' WHERE id = '" + altered + "'");
    auto check = verifyLog(server);
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("(id " + altered + ", CATEGORY_CREATE by Ada Owner"),
              std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("2 entries before it matched"), std::string::npos) << check.output;

    // Put back, it matches again; the entry after a removed one is named instead.
    runSql(server, "UPDATE activity_log SET metadata = 'Tea' WHERE id = '" + altered + "'");
    EXPECT_EQ(verifyLog(server).exitCode, 0);
    const std::string next = idAtSeq(server, 4);
    runSql(server, "DELETE FROM activity_log WHERE id = '" + idAtSeq(server, 3) + "'");
    check = verifyLog(server);
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("(id " + next + ","), std::string::npos) << check.output;
}

TEST(ActivityChain, TheLogStaysAppendOnly) {
    TestServer server;
    Api api(server);
    setUpAndSignIn(api);
    waitUntilSealed(server);
    for (const char* statement : {"UPDATE activity_log SET metadata = 'x'",
                                  "UPDATE activity_log SET hash = 'x'", "DELETE FROM activity_log"})
        EXPECT_THROW(runSql(server, statement), std::exception) << statement;
    EXPECT_EQ(verifyLog(server).exitCode, 0);
}

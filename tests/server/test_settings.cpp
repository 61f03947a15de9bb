// Reading and changing the business settings.

#include "service_fixture.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace brisklane::testing;

// Takes the whole record before the save, lays the sent keys over it and compares the result with
// the entire answer. A key that moved without being named therefore fails the test, just as a
// named key that did not move does.
TEST(Settings, UpdateChangesExactlyTheNamedKeysAndAnswersTheRecord) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    const Json before = api.get("/api/settings", owner).body["settings"];
    // Selling goes on as it always did until the business asks otherwise.
    EXPECT_EQ(before["requireShift"], false);
    EXPECT_EQ(before["maxCashierDiscountPercent"], 100.0);

    // The body a super admin's save sends, in its order.
    const Json body = {{"softwareName", "  Till One "},
                       {"logoUrl", "data:image/png;base64,iVBORw0KGgo="},
                       {"faviconUrl", nullptr},
                       {"themeMode", "dark"},
                       {"accentPalette", "slate-indigo"},
                       {"businessProfile", "PHARMACY"},
                       {"taxRate", 7.5},
                       {"currencySymbol", "GH₵"},
                       {"offlineMode", "FULLY_OFFLINE"},
                       {"cloudSyncEnabled", false},
                       {"syncIntervalMinutes", 300},
                       {"companyPhone", "+234 800"},
                       {"companyEmail", nullptr},
                       {"companyWebsite", nullptr},
                       {"returnPolicy", "No returns after 7 days."},
                       {"requireShift", true},
                       {"maxCashierDiscountPercent", 12.5}};
    const auto saved = api.put("/api/settings", body, owner);
    ASSERT_EQ(saved.status, 200) << saved.raw;
    // The expected record is built up in step with the saves: the starting record, then the full
    // body, then the two keys of the partial save. Each comparison thus also proves that what an
    // earlier save set is still there.
    Json expected = before;
    expected.update(body);
    // The body sends the name with spaces around it, "  Till One ", and the service keeps it
    // trimmed.
    expected["softwareName"] = "Till One";
    EXPECT_EQ(saved.body["settings"], expected);
    // A second read shows that the answer to the save was the stored record and not just the body
    // sent back.
    EXPECT_EQ(api.get("/api/settings", owner).body["settings"], expected);

    // An admin's save leaves out the identity keys; they keep their values.
    const auto admin = addAccount(server, "ADMIN", "admin@shop.test");
    // Both values are ones that could be mistaken for "not given": 0 and null. Sent by name they
    // must replace 7.5 and "+234 800", while a key left out stays as it is.
    const auto partial =
        api.put("/api/settings", {{"taxRate", 0}, {"companyPhone", nullptr}}, admin);
    ASSERT_EQ(partial.status, 200) << partial.raw;
    expected["taxRate"] = 0;
    expected["companyPhone"] = nullptr;
    EXPECT_EQ(partial.body["settings"], expected);

    const auto logs = api.get("/api/activity-log?action=settings", owner).body["logs"];
    // One entry for each of the two saves. The newest comes first, so logs[0] is the admin's save,
    // and its text names just the two keys that save sent.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0]["actorName"], "ADMIN person");
    EXPECT_EQ(logs[0]["metadata"], "Changed taxRate, companyPhone");
    // The terminal id sent by an Api that was built without one of its own.
    EXPECT_EQ(logs[0]["terminalId"], "till-654321");
}

TEST(Settings, BadValuesAreRefusedAndNothingIsChanged) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    const Json before = api.get("/api/settings", owner).body["settings"];

    // Each row breaks one rule: a number sent as text, a value just past its range (100.5 for a
    // rate that ends at 100), a fraction where whole minutes are asked for, a word outside its
    // list or in the wrong case, a null where a value is required, or a key that cannot be set at
    // all.
    const std::vector<Json> bad = {
        {{"taxRate", "7.5"}},
        {{"taxRate", -1}},
        {{"taxRate", 100.5}},
        {{"syncIntervalMinutes", 0}},
        {{"syncIntervalMinutes", 60.5}},
        {{"syncIntervalMinutes", 1e12}},
        {{"themeMode", "blue"}},
        {{"accentPalette", "EMERALD"}},
        {{"businessProfile", "BAKERY"}},
        {{"offlineMode", nullptr}},
        {{"cloudSyncEnabled", "true"}},
        {{"softwareName", "  "}},
        {{"currencySymbol", nullptr}},
        {{"companyPhone", 8000}},
        {{"lastSyncedAt", "2026-01-01T00:00:00.000Z"}},
        {{"noSuchSetting", 1}},
        {{"requireShift", "true"}},
        {{"requireShift", nullptr}},
        {{"maxCashierDiscountPercent", -0.5}},
        {{"maxCashierDiscountPercent", 100.01}},
        {{"maxCashierDiscountPercent", "10"}},
        // A good value ahead of a bad one is not kept either.
        {{"taxRate", 5}, {"themeMode", "blue"}},
    };
    // EXPECT lets the loop go on after a failure, so one run shows every value that was wrongly
    // taken, each printed with its body.
    for (const auto& body : bad) {
        const auto answer = api.put("/api/settings", body, owner);
        EXPECT_EQ(answer.status, 400) << body;
        EXPECT_TRUE(answer.body["error"].is_string()) << body << answer.raw;
    }
    // One comparison after the loop is enough: a value kept from any of the refused bodies would
    // still show in the record here.
    EXPECT_EQ(api.get("/api/settings", owner).body["settings"], before);
    EXPECT_EQ(api.get("/api/activity-log?action=settings", owner).body["logs"].size(), 0u);
}

// Each body pairs taxRate, which an admin may change, with one identity key. The refusal has to
// cover the whole body, so the rate must still be 0 at the end and not the 1 that was sent five
// times.
TEST(Settings, IdentityKeysFromAnyoneButASuperAdminAreRefused) {
    TestServer server;
    Api api(server);
    setUpAndSignIn(api);
    const auto admin = addAccount(server, "ADMIN", "admin@shop.test");
    for (const char* key :
         {"softwareName", "logoUrl", "faviconUrl", "themeMode", "accentPalette"}) {
        Json body = {{"taxRate", 1}};
        // The theme gets a value the super admin's save was allowed to send, so its 403 comes from
        // who is asking. The std::string makes this a comparison of text; two plain char pointers
        // would compare addresses.
        body[key] = key == std::string("themeMode") ? "dark" : "x";
        const auto answer = api.put("/api/settings", body, admin);
        EXPECT_EQ(answer.status, 403) << key;
        EXPECT_EQ(answer.body, Json({{"error", "You don't have permission to do that."}}));
    }
    EXPECT_EQ(api.get("/api/settings", admin).body["settings"]["taxRate"], 0);
}

// Every screen reads the settings, so the service keeps them in memory: a save must still be
// what the very next read gives, even while other tills read all along and refill that memory.
TEST(Settings, EachSaveIsReadByTheNextReadWhileOtherTillsRead) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    // The threads share just these two atomics with the test. Failed reads are counted here and
    // judged once the readers have ended.
    std::atomic<bool> stop{false};
    std::atomic<int> failedReads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r)
        readers.emplace_back([&, r] {
            // Each reader has its own Api and terminal id, till-100000 to till-100003. The number
            // r is captured by value because the loop variable changes while the threads start.
            Api till(server, "till-" + std::to_string(100000 + r));
            while (!stop)
                if (till.get("/api/settings", owner).status != 200)
                    ++failedReads;
        });
    for (int i = 1; i <= 40; ++i) {
        // Quarter steps from 0.25 to 10 are exact in binary, so the comparison needs no tolerance.
        // Each rate differs from the one before: if the third save (0.75) were followed by a read
        // from old memory, it would give 0.5.
        const double rate = i / 4.0;
        ASSERT_EQ(api.put("/api/settings", {{"taxRate", rate}}, owner).status, 200);
        EXPECT_EQ(api.get("/api/settings", owner).body["settings"]["taxRate"], rate) << i;
    }
    // Must be set before the joins, since the readers loop until they see it.
    stop = true;
    for (auto& reader : readers)
        reader.join();
    EXPECT_EQ(failedReads, 0);
}

// A trigger makes the database itself fail the update, after the values have passed every check.
// The read that follows must give the old record, which it would not if the memory had taken the
// new values before the write went through.
TEST(Settings, ASaveTheDatabaseRefusesLeavesWhatIsReadAsItWas) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    ASSERT_EQ(api.put("/api/settings", {{"taxRate", 5}}, owner).status, 200);
    const Json before = api.get("/api/settings", owner).body["settings"];

    // PostgreSQL triggers call a function, which must exist first, so that database needs two
    // statements. SQLite holds the RAISE in the trigger itself.
    runSql(server, testsUsePostgresql()
                       ? "CREATE FUNCTION refuse_change() RETURNS trigger LANGUAGE plpgsql AS "
                         "$$ BEGIN RAISE EXCEPTION 'refused'; END $$"
                       : "CREATE TRIGGER refuse_change BEFORE UPDATE ON settings "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    if (testsUsePostgresql())
        runSql(server, "CREATE TRIGGER refuse_change BEFORE UPDATE ON settings FOR EACH ROW "
                       "EXECUTE FUNCTION refuse_change()");
    // The answer is 500 and not 400 because both values are good and the fault lies with the
    // database. With two keys sent, neither may stick.
    EXPECT_EQ(api.put("/api/settings", {{"taxRate", 9}, {"currencySymbol", "$"}}, owner).status,
              500);
    EXPECT_EQ(api.get("/api/settings", owner).body["settings"], before);

    runSql(server, testsUsePostgresql() ? "DROP TRIGGER refuse_change ON settings"
                                        : "DROP TRIGGER refuse_change");
    // The same rate goes through once the trigger is gone, so the refusal came from the trigger
    // and the failed save left nothing behind that blocks the next one.
    ASSERT_EQ(api.put("/api/settings", {{"taxRate", 9}}, owner).status, 200);
    EXPECT_EQ(api.get("/api/settings", owner).body["settings"]["taxRate"], 9);
}

// Categories, and the activity log that records every change.

#include "service_fixture.h"

#include <regex>

using namespace brisklane::testing;

// Drives categories and the activity log over HTTP, with SQL sent straight to the database where
// the service itself must be bypassed. Category changes made through the API serve as the input of
// the log tests, which look for them by actor and action. Setting up and signing in also leave log
// entries, and the expected lists and counts include them.
TEST(Categories, NamesAreTrimmedUniqueRegardlessOfCaseAndListedByName) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);

    const auto drinks = api.post("/api/categories", {{"name", "  Drinks "}}, owner);
    ASSERT_EQ(drinks.status, 201) << drinks.raw;
    EXPECT_EQ(drinks.body["category"]["name"], "Drinks");
    EXPECT_TRUE(drinks.body["category"]["id"].is_string());
    EXPECT_EQ(api.post("/api/categories", {{"name", "apples"}}, owner).status, 201);
    EXPECT_EQ(api.post("/api/categories", {{"name", "Bread"}}, owner).status, 201);

    const auto duplicate = api.post("/api/categories", {{"name", "DRINKS"}}, owner);
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_TRUE(duplicate.body["error"].is_string());
    // Blank after trimming, not a string, and missing altogether: three ways of giving no usable
    // name.
    for (const Json& body : {Json{{"name", "   "}}, Json{{"name", 5}}, Json::object()})
        EXPECT_EQ(api.post("/api/categories", body, owner).status, 400) << body;

    // Plain byte order would put "apples" last, as a lower-case a (97) sorts after a capital B
    // (66); the expected order ignores case.
    const auto list = api.get("/api/categories", owner).body["categories"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["name"], "apples");
    EXPECT_EQ(list[1]["name"], "Bread");
    EXPECT_EQ(list[2], drinks.body["category"]);

    const std::string id = drinks.body["category"]["id"];
    EXPECT_EQ(api.del("/api/categories/" + id, owner).status, 200);
    EXPECT_EQ(api.get("/api/categories", owner).body["categories"].size(), 2u);
    // Deleting the same id again finds nothing, and is reported as 404 rather than as a silent
    // success.
    const auto gone = api.del("/api/categories/" + id, owner);
    EXPECT_EQ(gone.status, 404);
    EXPECT_TRUE(gone.body["error"].is_string());
}

TEST(ActivityLog, NewestFirstFilteredByActorAndActionWithoutRegardToCase) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    const auto clerk = addAccount(server, "DATA_ENTRY", "clerk@shop.test");
    api.post("/api/categories", {{"name", "Tea"}}, clerk);
    api.post("/api/categories", {{"name", "100%_juice"}}, owner);

    const auto all = api.get("/api/activity-log", owner).body["logs"];
    std::vector<std::string> actions;
    for (const auto& entry : all)
        actions.push_back(entry["action"]);
    // SETUP and LOGIN come from the owner's set-up and sign-in. The clerk is added to the server
    // directly, which leaves no entry of its own.
    EXPECT_EQ(actions,
              (std::vector<std::string>{"CATEGORY_CREATE", "CATEGORY_CREATE", "LOGIN", "SETUP"}));
    const auto& newest = all[0];
    EXPECT_EQ(newest["actorName"], "Ada Owner");
    EXPECT_EQ(newest["metadata"], "100%_juice");
    EXPECT_EQ(newest["terminalId"], "till-654321");
    // The whole string must match, for example 2026-01-01T09:05:07.042Z, with three digits of
    // milliseconds and the UTC mark.
    EXPECT_TRUE(std::regex_match(newest["createdAt"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));

    // The %20 decodes to a space. Part of a name is enough to match.
    const auto byActor = api.get("/api/activity-log?actorName=Data_Entry%20P", owner).body["logs"];
    ASSERT_EQ(byActor.size(), 1u);
    EXPECT_EQ(byActor[0]["metadata"], "Tea");
    // Both filters must hold at once: Ada has three entries, but only one of them is a creation.
    EXPECT_EQ(api.get("/api/activity-log?actorName=ada&action=create", owner).body["logs"].size(),
              1u);
    // The filter's % and _ are plain characters, not wildcards.
    EXPECT_EQ(api.get("/api/activity-log?action=%25", owner).body["logs"].size(), 0u);
}

TEST(ActivityLog, IsAppendOnlyInTheDatabaseItself) {
    TestServer server;
    Api api(server);
    setUpAndSignIn(api);
    // The statement goes to the database without passing through the service, so the refusal has
    // to come from the database.
    EXPECT_THROW(runSql(server, "UPDATE activity_log SET actor_name = 'someone else'"),
                 std::exception);
    EXPECT_THROW(runSql(server, "DELETE FROM activity_log"), std::exception);
    const auto sql = brisklane::server::db::openSession(server.databaseUrl());
    int entries = 0;
    *sql << "SELECT COUNT(*) FROM activity_log WHERE actor_name = 'Ada Owner'", soci::into(entries);
    // The set-up and sign-in entries are both still there under the old name, so neither statement
    // changed them.
    EXPECT_EQ(entries, 2);
}

// The signed-in accounts and the revoked tokens that the service keeps in memory: a sign-out or a
// change of an account counts from the very next request, after a restart too.

#include "auth/account_cache.h"
#include "db/migrations.h"
#include "service_fixture.h"

#include <vector>

using namespace brisklane::testing;
namespace auth = brisklane::server::auth;
namespace db = brisklane::server::db;

// Each case first has the service answer two requests from a fresh admin, then changes the row by
// SQL and repeats both with the same token. A copy kept from before the change would show up as
// the old status, role or name.
TEST(SignedInAccount, AChangeToldToTheServiceCountsFromTheNextRequest) {
    struct Case {
        std::string change;
        std::string statement; // on the account's row, "WHERE id = '<id>'" is added
        int status;            // of GET /api/auth/me and, when refused, of every request
        std::string role;
        std::string name;
        int managerRoute; // GET /api/activity-log
    };
    const std::vector<Case> cases = {
        {"deactivated", "UPDATE accounts SET active = 0", 401, "", "", 401},
        {"deleted", "DELETE FROM accounts", 401, "", "", 401},
        {"demoted", "UPDATE accounts SET role = 'FRONT_DESK'", 200, "FRONT_DESK", "ADMIN person",
         403},
        {"renamed", "UPDATE accounts SET name = 'Bea Admin'", 200, "ADMIN", "Bea Admin", 200},
    };
    TestServer server;
    Api api(server);
    setUpAndSignIn(api);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const auto token = addAccount(server, "ADMIN", c.change + "@shop.test");
        // Both answers come from the account as the service keeps it in memory.
        const auto me = api.get("/api/auth/me", token);
        ASSERT_EQ(me.status, 200);
        ASSERT_EQ(api.get("/api/activity-log", token).status, 200);

        const std::string id = me.body["user"]["id"];
        // The WHERE clause limits the statement to this one row; without it the change would hit
        // the owner's account too.
        changeAccount(server, id, c.statement + " WHERE id = '" + id + "'");
        const auto after = api.get("/api/auth/me", token);
        EXPECT_EQ(after.status, c.status);
        if (c.status == 200) {
            EXPECT_EQ(after.body["user"]["role"], c.role);
            EXPECT_EQ(after.body["user"]["name"], c.name);
        }
        // The demoted account tells the two refusals apart: its token still gets 200 on
        // /api/auth/me, and only the role stops it here with 403.
        EXPECT_EQ(api.get("/api/activity-log", token).status, c.managerRoute);
    }
}

TEST(SignedInAccount, ADeactivationEndsTheTokensIssuedBeforeItAfterReactivationAndRestartToo) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api);
    addAccount(server, "SUPERVISOR", "sam@shop.test", "sampass");
    const auto signIn = [&] {
        return api.post("/api/auth/login", {{"email", "sam@shop.test"}, {"password", "sampass"}})
            .body.value("token", "");
    };
    const std::string before = signIn();
    const std::string id = api.get("/api/auth/me", before).body["user"]["id"];
    // The account is switched off and on again before the old token is used, so the 401 below
    // cannot come from an inactive account, only from the token having been ended.
    ASSERT_EQ(api.put("/api/staff/" + id, {{"active", false}}, owner).status, 200);
    ASSERT_EQ(api.put("/api/staff/" + id, {{"active", true}}, owner).status, 200);
    EXPECT_EQ(api.get("/api/auth/me", before).status, 401);
    const std::string after = signIn();
    EXPECT_EQ(api.get("/api/auth/me", after).status, 200);
    // Renaming the account again ends nothing.
    ASSERT_EQ(api.put("/api/staff/" + id, {{"name", "Sam"}, {"active", true}}, owner).status, 200);
    EXPECT_EQ(api.get("/api/auth/me", after).status, 200);

    // A second service over the same database starts without the first one's memory, so refusing
    // the old token must rest on what was stored. It needs the same secret, or the newer token
    // would fail as well.
    db::Database database(server.databaseUrl(), 2);
    auth::AuthService restarted(database, auth::TokenSigner(server.jwtSecret()));
    EXPECT_FALSE(restarted.authenticate(before));
    EXPECT_TRUE(restarted.authenticate(after));
}

TEST(SignedInAccount, AReadThatAChangeOvertookIsNotKept) {
    auth::AccountCache cache;
    const auth::Account before{"a-1", "t-1", "123456", "Ada", "ada@shop.test", auth::Role::Admin};

    // A request reads the account while a write changes it and tells the cache.
    const auto readSince = cache.generation();
    // This falls between taking the generation and storing the account, so the store below arrives
    // with an outdated generation and must leave the cache empty.
    cache.forget("a-1");
    cache.store(before, readSince);
    EXPECT_FALSE(cache.find("a-1"));

    // The same account is kept under the current generation, so the refusal above was due to the
    // generation alone.
    cache.store(before, cache.generation());
    ASSERT_TRUE(cache.find("a-1"));
    EXPECT_EQ(cache.find("a-1")->name, "Ada");
}

TEST(SignOut, TheTokenStaysRefusedAfterARestartWhileTheAccountsOtherTokenWorks) {
    const TempDir dir;
    const std::string url = "file:" + (dir / "brisklane.db").string();
    db::migrateDeploy(url);
    const auto sql = db::openSession(url);
    *sql << "INSERT INTO tenants (id, name, business_profile, created_at) "
            "VALUES ('t-1', 'Shop', 'RETAIL', '2026-01-01T00:00:00.000Z')";
    // No one signs in by password here, so the hash can be any text; the tokens come straight from
    // the signer.
    const auto account = auth::createAccount(
        *sql, {"t-1", "Ada", "ada@shop.test", auth::Role::Supervisor, "not-a-hash"});
    const auth::TokenSigner signer(std::string(40, 'k'));
    const auto signedOut = signer.issue(account.id, "t-1").token;
    // Issued for the same account and shop, so a sign-out that ended tokens by account would
    // wrongly refuse this one too.
    const auto other = signer.issue(account.id, "t-1").token;

    db::Database database(url, 2);
    {
        // The block destroys this service before the next one is built, so the sign-out can reach
        // that one only through the database.
        auth::AuthService service(database, signer);
        const auto principal = service.authenticate(signedOut);
        ASSERT_TRUE(principal);
        service.logout(*principal, std::nullopt);
        EXPECT_FALSE(service.authenticate(signedOut));
        EXPECT_TRUE(service.authenticate(other));
    }
    auth::AuthService restarted(database, signer);
    EXPECT_FALSE(restarted.authenticate(signedOut));
    EXPECT_TRUE(restarted.authenticate(other));
}

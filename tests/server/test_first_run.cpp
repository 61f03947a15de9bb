// The first-run path and signing in, over HTTP against the real service.

#include "core/refusal.h"
#include "service_fixture.h"

#include <algorithm>
#include <regex>
#include <thread>

using namespace brisklane::testing;

// The steps share one test because each needs what came before: setup creates the account, signing
// in gives the token, and the token serves until logging out ends it.
TEST(FirstRun, StatusSetupLoginMeSettingsLogoutThenTokenRefused) {
    TestServer server;
    Api api(server);

    EXPECT_EQ(api.get("/health").body, Json({{"status", "ok"}}));
    EXPECT_EQ(api.get("/api/setup/status").body, Json({{"needsSetup", true}}));

    // The profile chosen here must turn up again in the settings read below.
    auto setup = ownerSetup("HOTEL");
    setup["ownerEmail"] = "  Ada@Shop.TEST ";
    const auto created = api.post("/api/setup", setup);
    ASSERT_EQ(created.status, 201) << created.raw;
    EXPECT_TRUE(created.body.is_object());
    EXPECT_EQ(api.get("/api/setup/status").body, Json({{"needsSetup", false}}));

    // The e-mail was stored trimmed and lower-cased, and matches regardless of case at sign-in.
    const auto login =
        api.post("/api/auth/login", {{"email", " ADA@shop.test "}, {"password", "secret1"}});
    ASSERT_EQ(login.status, 200) << login.raw;
    const std::string token = login.body["token"];
    const Json user = login.body["user"];
    EXPECT_EQ(user["role"], "SUPER_ADMIN");
    EXPECT_EQ(user["email"], "ada@shop.test");
    EXPECT_EQ(user["name"], "Ada Owner");
    for (const char* key : {"id", "staffCode", "name", "role", "email", "tenantId"})
        EXPECT_TRUE(user[key].is_string()) << key;
    // Six characters from the digits 2 to 9 and the capitals without I, L and O, so a code holds
    // nothing easily misread as 0 or 1. regex_match tests the whole string, so a longer code fails
    // too.
    EXPECT_TRUE(std::regex_match(user["staffCode"].get<std::string>(),
                                 std::regex("[23456789A-HJKMNP-Z]{6}")))
        << user["staffCode"];

    const auto me = api.get("/api/auth/me", token);
    ASSERT_EQ(me.status, 200);
    // Both answers must describe the account identically, member for member.
    EXPECT_EQ(me.body["user"], user);

    const auto settings = api.get("/api/settings", token);
    ASSERT_EQ(settings.status, 200);
    // Compared as a whole object further down, so a setting added to the answer, or a changed
    // default, must be entered here as well. The id differs from run to run and is checked and
    // erased first.
    const Json expectedDefaults = {{"softwareName", "Brisklane"},
                                   {"logoUrl", nullptr},
                                   {"faviconUrl", nullptr},
                                   {"themeMode", "light"},
                                   {"accentPalette", "emerald"},
                                   {"businessProfile", "HOTEL"},
                                   {"taxRate", 0},
                                   {"currencySymbol", "₦"},
                                   {"offlineMode", "OFFLINE_FIRST_SYNC"},
                                   {"cloudSyncEnabled", true},
                                   {"syncIntervalMinutes", 120},
                                   {"lastSyncedAt", nullptr},
                                   {"cloudApiUrl", nullptr},
                                   {"companyPhone", nullptr},
                                   {"companyEmail", nullptr},
                                   {"companyWebsite", nullptr},
                                   {"returnPolicy", nullptr},
                                   {"requireShift", false},
                                   {"maxCashierDiscountPercent", 100}};
    Json got = settings.body["settings"];
    EXPECT_TRUE(got["id"].is_string());
    // Json treats 120 and 120.0 as equal, so the comparison below would not notice a fraction
    // type; this check does.
    EXPECT_TRUE(got["syncIntervalMinutes"].is_number_integer());
    got.erase("id");
    EXPECT_EQ(got, expectedDefaults);

    EXPECT_EQ(api.post("/api/auth/logout", Json::object(), token).status, 200);
    // The token itself is unchanged, so the refusal must come from what the server recorded at
    // logout.
    const auto after = api.get("/api/auth/me", token);
    EXPECT_EQ(after.status, 401);
    EXPECT_EQ(after.body, Json({{"error", "Sign in to continue."}}));
}

TEST(FirstRun, SetupIsRefusedWithASentenceNamingTheFault) {
    TestServer server;
    Api api(server);
    // Each case changes one member of a valid setup and gives text that the error must contain, in
    // some cases just the start of the sentence.
    const std::vector<std::pair<Json, std::string>> cases = {
        {{{"businessName", "   "}}, "Enter your business name."},
        {{{"businessProfile", "BAKERY"}}, "Choose a business profile"},
        {{{"ownerName", ""}}, "Enter the owner's name."},
        {{{"ownerEmail", "ada.shop.test"}}, "Enter a valid email address"},
        {{{"ownerPassword", "12345"}}, "Password must be at least 6 characters."},
        {{{"ownerPassword", 123456}}, "\"ownerPassword\" must be a text."},
        {{{"businessName", nullptr}}, "\"businessName\" must be a text."},
    };
    for (const auto& [change, message] : cases) {
        Json body = ownerSetup();
        // update overwrites the member and keeps a null as a null, so the last case sends
        // "businessName": null and does not leave it out.
        body.update(change);
        const auto answer = api.post("/api/setup", body);
        EXPECT_EQ(answer.status, 400) << change;
        // An answer without "error" gives an empty string here, in which the message is not found,
        // so the check fails instead of passing unnoticed.
        EXPECT_NE(answer.body.value("error", "").find(message), std::string::npos)
            << change << " → " << answer.raw;
    }
    // None of them created anything; six spaces are a valid password (it is not trimmed).
    EXPECT_EQ(api.get("/api/setup/status").body["needsSetup"], true);
    // Exactly the minimum of six characters; trimming would leave none and have it refused.
    Json spaces = ownerSetup();
    spaces["ownerPassword"] = "      ";
    EXPECT_EQ(api.post("/api/setup", spaces).status, 201);

    // The body is valid, so the 409 comes from the business that already exists.
    const auto again = api.post("/api/setup", ownerSetup());
    EXPECT_EQ(again.status, 409);
    EXPECT_TRUE(again.body["error"].is_string());
}

TEST(FirstRun, TwoSetupsAtOnceCreateExactlyOneBusiness) {
    TestServer server;
    // Sized before the threads start, and each thread writes its own element, so no lock is
    // needed. The results are read after both joins.
    std::vector<int> statuses(2);
    std::vector<std::thread> tills;
    for (int i = 0; i < 2; ++i)
        tills.emplace_back([&, i] {
            Api api(server);
            Json body = ownerSetup();
            body["ownerEmail"] = "owner" + std::to_string(i) + "@shop.test";
            statuses[i] = api.post("/api/setup", body).status;
        });
    for (auto& t : tills)
        t.join();
    // Either request may win, so the statuses are sorted to put the 201 first whichever it was.
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (std::vector<int>{201, 409}));
    const auto sql = brisklane::server::db::openSession(server.databaseUrl());
    int businesses = 0, accounts = 0;
    *sql << "SELECT COUNT(*) FROM tenants", soci::into(businesses);
    *sql << "SELECT COUNT(*) FROM accounts", soci::into(accounts);
    // The loser must leave nothing half made: neither a second business nor an account without
    // one.
    EXPECT_EQ(businesses, 1);
    EXPECT_EQ(accounts, 1);
}

TEST(SignIn, WrongPasswordAndUnknownEmailGiveTheSameRefusalUntilThisAddressMustWait) {
    TestServer server;
    Api api(server);
    setUpAndSignIn(api);

    // What is typed into the e-mail field may be a password: it never reaches the log.
    const Json invalid = {{"error", "Invalid email or password."}};
    for (const char* typed : {"nobody@shop.test", "secret1"}) {
        // An unknown e-mail gets the very answer a wrong password gets, so the reply does not tell
        // which accounts exist.
        const auto unknown =
            api.post("/api/auth/login", {{"email", typed}, {"password", "secret1"}});
        EXPECT_EQ(unknown.status, 401) << typed;
        EXPECT_EQ(unknown.body, invalid) << typed;
    }

    // All five failures are still answered with 401; it is the next attempt that has to wait.
    for (int attempt = 1; attempt <= 5; ++attempt) {
        const auto wrong =
            api.post("/api/auth/login", {{"email", "ada@shop.test"}, {"password", "wrong!"}});
        EXPECT_EQ(wrong.status, 401) << attempt;
        EXPECT_EQ(wrong.body, invalid);
    }
    // This address must wait now, even with the right password, and is told how long; other
    // e-mails are not affected.
    httplib::Client client("127.0.0.1", server.port());
    // A plain HTTP client is used because the Retry-After header is checked too. The e-mail is in
    // another case than before, so the count must not depend on how it is typed.
    const auto blocked = client.Post(
        "/api/auth/login", Json{{"email", "ADA@shop.test"}, {"password", "secret1"}}.dump(),
        "application/json");
    // The result is empty if no response came, and reading through it would then be invalid, so
    // the test stops here.
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->status, 429);
    std::smatch wait;
    const std::string error = Json::parse(blocked->body).value("error", "");
    ASSERT_TRUE(std::regex_match(
        error, wait,
        std::regex("Too many failed sign-in attempts. Try again in (\\d+) seconds\\.")))
        << error;
    // The header and the sentence must give the same number of seconds, here at most 30.
    EXPECT_EQ(blocked->get_header_value("Retry-After"), wait[1].str());
    EXPECT_LE(std::stoi(wait[1].str()), 30);
    // Same address, other e-mail: still a plain 401. It adds one more failure to the counts at the
    // end.
    EXPECT_EQ(
        api.post("/api/auth/login", {{"email", "nobody@shop.test"}, {"password", "x"}}).status,
        401);

    // The wait is this address's alone: from another one the owner signs in at once.
    auto& auth = server.service().auth();
    // The service is called directly because the address is an argument here, while the HTTP
    // requests above all come from the local machine. This call is blocked as well and logged as
    // such.
    EXPECT_THROW(auth.login("ada@shop.test", "secret1", "127.0.0.1", std::nullopt),
                 brisklane::server::Refusal);
    EXPECT_EQ(auth.login("ada@shop.test", "secret1", "192.0.2.7", std::nullopt).account.name,
              "Ada Owner");

    // Every refusal was logged against the e-mail's account or a neutral name, with nothing
    // typed but known e-mails in sight.
    addAccount(server, "ADMIN", "admin@shop.test", "adminpw");
    // The owner's e-mail is still waiting at this address, so a different account signs in to read
    // the log.
    const auto admin =
        api.post("/api/auth/login", {{"email", "admin@shop.test"}, {"password", "adminpw"}});
    // The filter is a lower-case part of the action, and matches both LOGIN_FAILED and
    // LOGIN_BLOCKED.
    const auto logs = api.get("/api/activity-log?action=login_", admin.body["token"]);
    ASSERT_EQ(logs.status, 200);
    int failed = 0, blockedEntries = 0, unknownEntries = 0;
    for (const auto& entry : logs.body["logs"]) {
        failed += entry["action"] == "LOGIN_FAILED";
        blockedEntries += entry["action"] == "LOGIN_BLOCKED";
        unknownEntries += entry["actorName"] == "Unknown account";
    }
    // Eight failures: two unknown e-mails, five wrong passwords and the one sent while the owner
    // was blocked. The two blocked entries are the 429 and the direct call; the three unknown ones
    // are the failures without an account.
    EXPECT_EQ(failed, 8);
    EXPECT_EQ(blockedEntries, 2);
    EXPECT_EQ(unknownEntries, 3);
    // The raw answer is searched, so a typed value would be found in whichever member it had
    // slipped into.
    for (const char* typed : {"wrong!", "secret1", "nobody"})
        EXPECT_EQ(logs.raw.find(typed), std::string::npos) << typed;
}

TEST(SignIn, GuessesSentAtOnceCountBeforeAnyOfThemIsChecked) {
    TestServer server;
    Api api(server);
    setUpAndSignIn(api);
    // Twenty wrong guesses at one account from one address. If a guess were counted only after its
    // password was checked, more than five could get through before the count caught up.
    std::vector<int> statuses(20);
    std::vector<std::thread> guessers;
    for (std::size_t i = 0; i < statuses.size(); ++i)
        guessers.emplace_back([&, i] {
            Api own(server);
            statuses[i] = own.post("/api/auth/login", {{"email", "ada@shop.test"},
                                                       {"password", "guess" + std::to_string(i)}})
                              .status;
        });
    for (auto& guesser : guessers)
        guesser.join();
    // Which guesses get through depends on timing, so the statuses are counted and not compared in
    // order: 5 checked, 15 told to wait.
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 401), 5);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 429), 15);
}

TEST(SignIn, DeactivatedAccountCannotSignInAndItsTokensStopWorking) {
    TestServer server;
    Api api(server);
    setUpAndSignIn(api);
    addAccount(server, "SUPERVISOR", "sam@shop.test", "sampass");
    const auto login =
        api.post("/api/auth/login", {{"email", "sam@shop.test"}, {"password", "sampass"}});
    ASSERT_EQ(login.status, 200);
    const std::string token = login.body["token"];
    // Shows that the token works before the change, and supplies the account id that changeAccount
    // needs.
    const auto me = api.get("/api/auth/me", token);
    ASSERT_EQ(me.status, 200);

    changeAccount(server, me.body["user"]["id"],
                  "UPDATE accounts SET active = 0 WHERE email = 'sam@shop.test'");
    EXPECT_EQ(api.get("/api/auth/me", token).status, 401);
    const auto again =
        api.post("/api/auth/login", {{"email", "sam@shop.test"}, {"password", "sampass"}});
    // The password is right, so this is 403 and not the 401 of a failed sign-in.
    EXPECT_EQ(again.status, 403);
    EXPECT_TRUE(again.body["error"].is_string());
}

TEST(SignIn, ForgedExpiredAndAlgNoneTokensAreRefused) {
    TestServer server;
    Api api(server);
    const std::string token = setUpAndSignIn(api);
    // The genuine token must work first, or the refusals below would prove nothing.
    ASSERT_EQ(api.get("/api/auth/me", token).status, 200);

    const auto me = api.get("/api/auth/me", token).body["user"];
    const std::string id = me["id"], tenant = me["tenantId"];
    using brisklane::server::auth::TokenSigner;
    // The claims are right but the signing key is not the server's, so the signature alone must
    // give it away.
    const auto otherKey = TokenSigner(std::string(40, 'k')).issue(id, tenant).token;
    // Signed with the server's own key but with a lifetime of minus ten seconds, so it has expired
    // the moment it is issued.
    const auto expired =
        TokenSigner(server.jwtSecret(), std::chrono::seconds(-10)).issue(id, tenant).token;
    // {"alg":"none"} with the same claims and no signature.
    const auto payload = token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1);
    // The payload is what lies between the first and last dots: in "h.p.s" they are at 1 and 3, so
    // substr(2, 1) gives "p". The dot at the end leaves the signature empty.
    const auto algNone = "eyJhbGciOiJub25lIiwidHlwIjoiSldUIn0." + payload + ".";

    // Each kind gets the same answer, so the reply does not say what was wrong with the token.
    for (const auto& bad : {otherKey, expired, algNone, std::string("garbage")}) {
        const auto answer = api.get("/api/auth/me", bad);
        EXPECT_EQ(answer.status, 401) << bad;
        EXPECT_EQ(answer.body, Json({{"error", "Sign in to continue."}}));
    }
}

TEST(Presence, ASuperAdminIsActiveWhileTheirTokenIsInUseAndNotAfterSigningOut) {
    TestServer server;
    Api api(server);
    const std::string owner = setUpAndSignIn(api); // signing in counts as use
    // Someone else has to ask, since the owner's token is about to end. A cashier's own activity
    // does not count, as the false after the logout shows.
    const auto cashier = addAccount(server, "FRONT_DESK", "fd@shop.test");
    EXPECT_EQ(api.get("/api/auth/superadmin-presence", cashier).body,
              Json({{"superAdminActive", true}}));

    ASSERT_EQ(api.post("/api/auth/logout", Json::object(), owner).status, 200);
    EXPECT_EQ(api.get("/api/auth/superadmin-presence", cashier).body,
              Json({{"superAdminActive", false}}));
}

// Staff accounts and their payroll through the real service: creating accounts and the checks on
// them, which rows nobody may change, deactivation and deletion taking effect at once, the HR
// record and the ledger with its balance.

#include "hostile_numbers.h"
#include "staff_fixture.h"

#include <chrono>
#include <thread>

using namespace brisklane::testing;

namespace {

// The default password is the one that accounts made with newMember sign in with. A function that
// returns a value cannot use ASSERT, so a failed login is reported here and the test goes on with
// whatever token the answer held, or an empty one.
std::string signIn(Api& api, const std::string& email, const std::string& password = "secret2") {
    const auto login = api.post("/api/auth/login", {{"email", email}, {"password", password}});
    EXPECT_EQ(login.status, 200) << login.raw;
    return login.body.value("token", "");
}

// Returns the actions in the order the service lists them, which is newest first: front() is the
// latest thing that happened.
std::vector<std::string> actionsLogged(Api& api, const std::string& token) {
    std::vector<std::string> actions;
    // The list is copied out because the answer is a temporary; looping directly over a part of it
    // could leave the loop reading a destroyed object.
    const Json logs = api.get("/api/activity-log", token).body["logs"];
    for (const auto& entry : logs)
        actions.push_back(entry["action"].get<std::string>());
    return actions;
}

} // namespace

TEST(Staff, ACreatedAccountIsListedAndSignsInWithThePasswordAsTyped) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);

    // A password of six blanks is six characters; name and e-mail are trimmed, the e-mail lowered.
    const Json member = createMember(api, owner.token,
                                     {{"name", "  Bola Ade "},
                                      {"email", " Bola@Shop.Test "},
                                      {"password", "      "},
                                      {"role", "SUPERVISOR"}});
    EXPECT_EQ(member["name"], "Bola Ade");
    EXPECT_EQ(member["email"], "bola@shop.test");
    EXPECT_EQ(member["role"], "SUPERVISOR");
    EXPECT_EQ(member["active"], true);
    // The code has six characters from an alphabet without 0, 1, I, L and O. Finding no character
    // outside that set gives npos.
    const std::string code = member["staffCode"].get<std::string>();
    EXPECT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of("23456789ABCDEFGHJKMNPQRSTUVWXYZ"), std::string::npos);

    const auto listed = api.get("/api/staff", owner.token);
    ASSERT_EQ(listed.status, 200);
    ASSERT_EQ(listed.body["staff"].size(), 2u);
    EXPECT_EQ(listed.body["staff"][0]["name"], "Ada Owner");
    EXPECT_EQ(listed.body["staff"][0]["role"], "SUPER_ADMIN");
    // The listed entry must equal the creation answer in full, so both routes have to describe an
    // account with the same fields.
    EXPECT_EQ(listed.body["staff"][1], member);

    // Had the password been trimmed like the name, it would have been empty and too short to be
    // accepted, and these six blanks would not sign in.
    const std::string token = signIn(api, "bola@shop.test", "      ");
    EXPECT_EQ(api.get("/api/auth/me", token).body["user"]["role"], "SUPERVISOR");
    // The newest entry is the sign-in just made, and the creation comes right behind it.
    EXPECT_EQ(actionsLogged(api, owner.token).front(), "LOGIN");
    EXPECT_EQ(actionsLogged(api, owner.token)[1], "STAFF_CREATE");
}

TEST(Staff, ABadCreationIsRefusedWithItsReasonAndAddsNothing) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    createMember(api, owner.token, newMember("Bola", "bola@shop.test"));

    struct Case {
        std::string body;
        int status;
        // An empty text means that the answer must carry some error, but its wording is left open.
        std::string error;
    };
    // The status tells the kinds of refusal apart: 400 for a body that is wrong in itself, 403 for
    // a role that may not be given here and 409 for an address already taken. The last two bodies
    // are cut-off JSON and an array in place of an object.
    const std::vector<Case> cases = {
        {R"({"name": "  ", "email": "c@shop.test", "password": "secret2", "role": "ADMIN"})", 400,
         "Enter the staff member's name."},
        {R"({"email": "c@shop.test", "password": "secret2", "role": "ADMIN"})", 400,
         "\"name\" must be a text."},
        {R"({"name": "C", "email": "not an email", "password": "secret2", "role": "ADMIN"})", 400,
         "Enter a valid email address."},
        {R"({"name": "C", "email": "c@shop.test", "password": "12345", "role": "ADMIN"})", 400,
         "Password must be at least 6 characters."},
        {R"({"name": "C", "email": "c@shop.test", "password": "secret2", "role": "CASHIER"})", 400,
         "Choose a role: ADMIN, SUPERVISOR, DATA_ENTRY or FRONT_DESK."},
        {R"({"name": "C", "email": "c@shop.test", "password": "secret2", "role": "SUPER_ADMIN"})",
         403, "A super admin account can't be created here."},
        {R"({"name": "C", "email": " BOLA@shop.test", "password": "secret2", "role": "ADMIN"})",
         409, "An account with this email already exists."},
        {R"({"name": "C", "email": "c@shop.test", "password": 123456, "role": "ADMIN"})", 400,
         "\"password\" must be a text."},
        {R"({"name": "C", "email": )", 400, ""},
        {R"(["name"])", 400, ""},
    };
    for (const auto& c : cases) {
        // The body goes out as raw text, since a JSON value could not hold the cut-off one.
        const auto answer = api.send("POST", "/api/staff", owner.token, c.body);
        EXPECT_EQ(answer.status, c.status) << c.body << ": " << answer.raw;
        ASSERT_TRUE(answer.body.contains("error")) << c.body;
        if (!c.error.empty()) {
            EXPECT_EQ(answer.body["error"], c.error) << c.body;
        }
    }
    // Only the owner and Bola are there, so none of the refused bodies left an account behind.
    EXPECT_EQ(api.get("/api/staff", owner.token).body["staff"].size(), 2u);
}

// Two rules overlap when the owner targets the owner's own account, and the cases fix which one
// answers. Every refused request is followed by the next on the same accounts, so a change that
// slipped through would also upset later cases.
TEST(Staff, NobodyChangesOrDeletesASuperAdminOrTheirOwnAccount) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    const Json admin = createMember(api, owner.token, newMember("Ife", "ife@shop.test", "ADMIN"));
    const std::string adminToken = signIn(api, "ife@shop.test");
    const std::string adminId = admin["id"].get<std::string>();

    struct Case {
        std::string who, method, target, body, error;
    };
    const std::string superAdmin = "A super admin's account can't be changed or deleted.";
    const std::string own = "You can't change or delete your own account.";
    // An admin who targets the owner is told about super admins, but the owner who targets the
    // same account is told about their own account, so the check for one's own account wins over
    // the one for the super admin.
    const std::vector<Case> cases = {
        {"admin", "PUT", owner.id, R"({"active": false})", superAdmin},
        {"admin", "PUT", owner.id, R"({"name": "Someone else"})", superAdmin},
        {"admin", "DELETE", owner.id, "", superAdmin},
        {"admin", "PUT", adminId, R"({"active": false})", own},
        {"admin", "DELETE", adminId, "", own},
        {"owner", "PUT", owner.id, R"({"active": false})", own},
        {"owner", "DELETE", owner.id, "", own},
    };
    for (const auto& c : cases) {
        // The DELETE cases carry an empty body, and only the target in the path counts for them.
        const auto answer = api.send(c.method, "/api/staff/" + c.target,
                                     c.who == "owner" ? owner.token : adminToken, c.body);
        EXPECT_EQ(answer.status, 403) << c.who << " " << c.method << " " << c.body;
        EXPECT_EQ(answer.body["error"], c.error) << c.who << " " << c.method << " " << c.body;
    }
    // The owner may change others, so an id that matches no account gives 404, not a refusal of
    // permission.
    EXPECT_EQ(api.put("/api/staff/unknown-id", {{"active", false}}, owner.token).status, 404);
    EXPECT_EQ(api.del("/api/staff/unknown-id", owner.token).status, 404);
    // Nobody can be raised to super admin through a change either, just as none can be created.
    EXPECT_EQ(api.put("/api/staff/" + adminId, {{"role", "SUPER_ADMIN"}}, owner.token).status, 403);
    // The e-mail is not among the things this route changes; a body with nothing else in it is
    // refused with 400, like the empty object below.
    EXPECT_EQ(api.put("/api/staff/" + adminId, {{"email", "x@shop.test"}}, owner.token).status,
              400);
    EXPECT_EQ(api.put("/api/staff/" + adminId, Json::object(), owner.token).status, 400);

    // The admin may change other admins.
    const Json other =
        createMember(api, adminToken, newMember("Tunde", "tunde@shop.test", "ADMIN"));
    // This is the counterpart to the refusals: the same admin token that failed on the owner and
    // on itself deletes another admin.
    EXPECT_EQ(api.del("/api/staff/" + other["id"].get<std::string>(), adminToken).status, 200);
    EXPECT_EQ(api.get("/api/auth/me", owner.token).body["user"]["role"], "SUPER_ADMIN");
}

// One token is followed through deactivation and reactivation, and a second through a rename.
// Status, role and name are read back through requests made right after each change, without
// waiting or signing in again unless the token has ended.
TEST(Staff, DeactivationEndsTheTokensForGoodAndEveryChangeTakesEffectOnTheNextRequest) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    const std::string id = createMember(api, owner.token, newMember("Bola", "bola@shop.test"))["id"]
                               .get<std::string>();
    const std::string token = signIn(api, "bola@shop.test");
    ASSERT_EQ(api.get("/api/auth/me", token).status, 200);
    // The token is valid, but the role the account starts with may not read the log. The same
    // route answers 200 further down, once the role is SUPERVISOR.
    EXPECT_EQ(api.get("/api/activity-log", token).status, 403);

    const auto off = api.put("/api/staff/" + id, {{"active", false}}, owner.token);
    ASSERT_EQ(off.status, 200) << off.raw;
    EXPECT_EQ(off.body["staff"]["active"], false);
    EXPECT_EQ(api.get("/api/auth/me", token).status, 401);
    // The password is right, so the answer is 403 for the inactive account; 401 is what its old
    // token gets.
    EXPECT_EQ(
        api.post("/api/auth/login", {{"email", "bola@shop.test"}, {"password", "secret2"}}).status,
        403);

    // Reactivated, the account signs in anew: the token from before stays refused.
    const auto on =
        api.put("/api/staff/" + id, {{"active", true}, {"role", "SUPERVISOR"}}, owner.token);
    // One request both reactivates the account and changes its role, and both show up in a single
    // log entry.
    ASSERT_EQ(on.status, 200) << on.raw;
    EXPECT_EQ(api.get("/api/auth/me", token).status, 401);
    const std::string again = signIn(api, "bola@shop.test");
    EXPECT_EQ(api.get("/api/auth/me", again).body["user"]["role"], "SUPERVISOR");
    EXPECT_EQ(api.get("/api/activity-log", again).status, 200);

    const auto renamed = api.put("/api/staff/" + id, {{"name", " Bola Ade "}}, owner.token);
    EXPECT_EQ(renamed.body["staff"]["name"], "Bola Ade");
    // Unlike a deactivation, a rename leaves the token working: the same one now reports the new,
    // trimmed name.
    EXPECT_EQ(api.get("/api/auth/me", again).body["user"]["name"], "Bola Ade");
    const auto log = api.get("/api/activity-log?action=STAFF_UPDATE", owner.token).body["logs"];
    // Three updates give three entries, newest first, so index 2 is the deactivation and index 1
    // the reactivation. Both name the account "Bola", as it was called when they were made,
    // although it has been renamed since.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2]["metadata"], "Bola: deactivated");
    EXPECT_EQ(log[1]["metadata"], "Bola: reactivated role SUPERVISOR");
}

// The account gets a sign-in, a sale and a ledger entry first, so that the deletion has something
// of each kind to remove or keep.
TEST(Staff, ADeletedAccountIsGoneButItsActivityAndSalesKeepItsName) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    const std::string id = createMember(api, owner.token, newMember("Bola", "bola@shop.test"))["id"]
                               .get<std::string>();
    const std::string token = signIn(api, "bola@shop.test");
    const std::string product = addProduct(server, {.name = "Tea", .sellingPrice = 500});
    ASSERT_EQ(api.post("/api/sales", cartBody({{product, 2}}), token).status, 201);
    // This entry is there to be removed with the account; the check after the deletion would prove
    // nothing on an empty table.
    ASSERT_EQ(api.post("/api/payroll/payments",
                       {{"userId", id}, {"type", "LOAN"}, {"amount", 100}, {"note", nullptr}},
                       owner.token)
                  .status,
              201);

    const auto deleted = api.del("/api/staff/" + id, owner.token);
    ASSERT_EQ(deleted.status, 200) << deleted.raw;
    EXPECT_EQ(api.get("/api/auth/me", token).status, 401);
    EXPECT_EQ(api.get("/api/staff", owner.token).body["staff"].size(), 1u);
    EXPECT_EQ(api.get("/api/payroll/payments/" + id, owner.token).status, 404);
    // The 404 alone could hide rows that stayed behind, so the table itself is counted.
    EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM staff_payments"), 0);

    EXPECT_EQ(api.get("/api/sales", owner.token).body["sales"][0]["cashier"]["name"], "Bola");
    const auto mine = api.get("/api/activity-log?actorName=Bola", owner.token).body["logs"];
    // Only what Bola did is listed under that name: the sign-in and the sale. Creating, paying and
    // deleting the account were done by the owner and are logged under the owner's name.
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0]["action"], "SALE_CREATE");
    EXPECT_EQ(mine[1]["action"], "LOGIN");
    EXPECT_EQ(actionsLogged(api, owner.token).front(), "STAFF_DELETE");
    // The address is free again.
    createMember(api, owner.token, newMember("Bola", "bola@shop.test"));
}

TEST(Payroll, TheHrRecordIsNullUntilSavedAndASaveReplacesItWhole) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    const std::string path = "/api/payroll/profile/" + owner.id;
    // An account without a record answers with a null profile and not with 404, which is kept for
    // unknown ids.
    EXPECT_EQ(api.get(path, owner.token).body, Json({{"profile", nullptr}}));

    // The body as the HR form sends it: keys in order, blanks and empty inputs as null.
    const Json form = {{"phone", " 0803 555 0101 "},
                       {"address", nullptr},
                       {"salary", 50000.456},
                       {"salaryFrequency", "WEEKLY"},
                       {"employmentDate", "2024-03-05T00:00:00.000"},
                       {"guarantorName", "  "},
                       {"guarantorPhone", nullptr},
                       {"guarantorAddress", nullptr},
                       {"guarantorRelationship", "Sister"}};
    const auto saved = api.put(path, form, owner.token);
    ASSERT_EQ(saved.status, 200) << saved.raw;
    // What is stored differs from what was sent in three places: the phone is trimmed, the salary
    // of 50000.456 is rounded to 50000.46 and the guarantor's name of two blanks becomes null. The
    // employment date comes back as the same text.
    const Json stored = {{"phone", "0803 555 0101"},
                         {"address", nullptr},
                         {"employmentDate", "2024-03-05T00:00:00.000"},
                         {"salary", 50000.46},
                         {"salaryFrequency", "WEEKLY"},
                         {"guarantorName", nullptr},
                         {"guarantorPhone", nullptr},
                         {"guarantorAddress", nullptr},
                         {"guarantorRelationship", "Sister"}};
    EXPECT_EQ(api.get(path, owner.token).body["profile"], stored);

    // Saving every key as null empties the fields but keeps the record: the profile is then an
    // object full of nulls, no longer the null from before the first save.
    Json cleared = Json::object();
    for (const auto& [key, value] : form.items())
        cleared[key] = nullptr;
    ASSERT_EQ(api.put(path, cleared, owner.token).status, 200);
    const Json profile = api.get(path, owner.token).body["profile"];
    // This has to stop the test: a null profile has no items, so the loop below would run zero
    // times and pass without checking anything.
    ASSERT_TRUE(profile.is_object());
    for (const auto& [key, value] : profile.items())
        EXPECT_TRUE(value.is_null()) << key;
    // Both saves are logged, the clearing one included; the reads in between add nothing under
    // this action.
    EXPECT_EQ(
        api.get("/api/activity-log?action=STAFF_PROFILE_UPDATE", owner.token).body["logs"].size(),
        2u);
}

TEST(Payroll, AWrongHrRecordIsRefusedAndLeavesTheStoredOne) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    const std::string path = "/api/payroll/profile/" + owner.id;
    // A record must exist first, so that a refused save has something it could damage.
    ASSERT_EQ(api.put(path, {{"phone", "0803"}, {"salary", 100}}, owner.token).status, 200);

    // Each body has a single fault: a negative salary, a salary as text, an unknown frequency, a
    // date in the wrong form, a well-formed date that is no day of the calendar, a phone as a
    // number and cut-off JSON.
    const std::vector<std::string> bodies = {
        R"({"salary": -1})",
        R"({"salary": "50000"})",
        R"({"salaryFrequency": "YEARLY"})",
        R"({"employmentDate": "05/03/2024"})",
        R"({"employmentDate": "2024-02-30"})",
        R"({"phone": 803})",
        R"({"phone": )",
    };
    for (const auto& body : bodies) {
        const auto answer = api.send("PUT", path, owner.token, body);
        EXPECT_EQ(answer.status, 400) << body << ": " << answer.raw;
        EXPECT_TRUE(answer.body.contains("error")) << body;
    }
    EXPECT_EQ(api.get(path, owner.token).body["profile"]["phone"], "0803");
    // This body is valid, so the 404 is owed to the unknown id alone.
    EXPECT_EQ(api.put("/api/payroll/profile/unknown-id", {{"phone", "1"}}, owner.token).status,
              404);
    EXPECT_EQ(api.get("/api/payroll/profile/unknown-id", owner.token).status, 404);
}

TEST(Payroll, TheBalanceOwedIsLoansDebtsAndAdvancesLessRepayments) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    const std::string id = createMember(api, owner.token, newMember("Bola", "bola@shop.test"))["id"]
                               .get<std::string>();
    const std::string path = "/api/payroll/payments/" + id;
    // An account without entries has an empty list and a balance of 0, not an error or a null.
    EXPECT_EQ(api.get(path, owner.token).body,
              Json({{"payments", Json::array()}, {"balanceOwed", 0}}));

    // One entry of each type, with notes that cover null, surrounding blanks and an empty text.
    // The amounts in cents show that the sum keeps them.
    const std::vector<std::tuple<std::string, double, Json>> entries = {
        {"SALARY", 100000, nullptr}, {"LOAN", 5000, " School fees "}, {"DEBT", 250.25, ""},
        {"ADVANCE", 1000, nullptr},  {"REPAYMENT", 2000.5, nullptr},
    };
    for (const auto& [type, amount, note] : entries) {
        const auto recorded = api.post(
            "/api/payroll/payments",
            {{"userId", id}, {"type", type}, {"amount", amount}, {"note", note}}, owner.token);
        ASSERT_EQ(recorded.status, 201) << recorded.raw;
        // The ledger orders entries by their moment, to the millisecond.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const auto ledger = api.get(path, owner.token).body;
    // 5000 + 250.25 + 1000 - 2000.50 = 4249.75. The salary of 100000 is in the ledger but does not
    // count towards the balance.
    EXPECT_EQ(ledger["balanceOwed"], 4249.75);
    ASSERT_EQ(ledger["payments"].size(), 5u);
    std::vector<std::string> types;
    for (const auto& entry : ledger["payments"])
        types.push_back(entry["type"].get<std::string>());
    // The newest entry comes first, so this is the reverse of the order of recording; index 3
    // below is the loan and index 2 the debt.
    EXPECT_EQ(types, (std::vector<std::string>{"REPAYMENT", "ADVANCE", "DEBT", "LOAN", "SALARY"}));
    EXPECT_EQ(ledger["payments"][3]["note"], "School fees");
    EXPECT_EQ(ledger["payments"][3]["amount"], 5000.0);
    EXPECT_EQ(ledger["payments"][3]["recordedByName"], "Ada Owner");
    // The empty note sent with the debt is stored as null, the same as no note.
    EXPECT_TRUE(ledger["payments"][2]["note"].is_null());

    // Repaid in full and more: nothing is owed, and the figure says by how much.
    ASSERT_EQ(api.post("/api/payroll/payments",
                       {{"userId", id}, {"type", "REPAYMENT"}, {"amount", 5000}, {"note", nullptr}},
                       owner.token)
                  .status,
              201);
    // 4249.75 - 5000 = -750.25: the balance is not held at zero, and a repayment above the debt is
    // accepted.
    EXPECT_EQ(api.get(path, owner.token).body["balanceOwed"], -750.25);
    // The log writes the amount with two decimals, so 5000 appears as 5000.00.
    EXPECT_EQ(api.get("/api/activity-log?action=STAFF_PAYMENT_CREATE", owner.token)
                  .body["logs"][0]["metadata"],
              "Bola: REPAYMENT 5000.00");
}

// Every pair of payer and target tries three writes: the HR record, a loan and a repayment. All
// three must be allowed or refused together, so a check missing on one route, or for one type of
// entry, would show.
TEST(Payroll, AnAdminPaysOnlyTheStaffBelowAdminWhileASuperAdminPaysAnyoneThemselvesIncluded) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    const auto idOf = [&](const std::string& name, const std::string& role) {
        const std::string email = name + "@shop.test";
        return createMember(api, owner.token, newMember(name, email, role))["id"]
            .get<std::string>();
    };
    const std::string admin = idOf("ife", "ADMIN");
    const std::string otherAdmin = idOf("tunde", "ADMIN");
    const std::string supervisor = idOf("sam", "SUPERVISOR");
    const std::string clerk = idOf("bola", "FRONT_DESK");
    const std::string adminToken = signIn(api, "ife@shop.test");

    struct Case {
        std::string who, target, error; // no error: allowed
    };
    const std::string own = "You can't change or delete your own account.";
    const std::string notAllowed = "You don't have permission to do that.";
    // For an admin, the own account gets its own message, while the owner and other admins get the
    // general one. The owner may pay everyone, themselves included, although the staff routes
    // refuse the owner any change to that same account.
    const std::vector<Case> cases = {
        {"admin", admin, own},
        {"admin", owner.id, notAllowed},
        {"admin", otherAdmin, notAllowed},
        {"admin", supervisor, ""},
        {"admin", clerk, ""},
        {"owner", owner.id, ""},
        {"owner", admin, ""},
        {"owner", otherAdmin, ""},
    };
    // Each target's refusals come before anything is saved for it.
    int recorded = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who + " → " + c.target);
        const std::string& token = c.who == "owner" ? owner.token : adminToken;
        const auto profile =
            api.put("/api/payroll/profile/" + c.target, {{"salary", 90000}}, token);
        // Neither entry carries a note, and both are still accepted for the allowed pairs. The
        // repayment of 100 is tried as well because it lowers what is owed, where the loan raises
        // it.
        const std::vector<Answer> ledger{
            api.post("/api/payroll/payments",
                     {{"userId", c.target}, {"type", "LOAN"}, {"amount", 5000}}, token),
            api.post("/api/payroll/payments",
                     {{"userId", c.target}, {"type", "REPAYMENT"}, {"amount", 100}}, token)};
        if (c.error.empty()) {
            EXPECT_EQ(profile.status, 200) << profile.raw;
            for (const auto& entry : ledger)
                EXPECT_EQ(entry.status, 201) << entry.raw;
            // Only the two ledger entries are counted, as the HR record is not a row of
            // staff_payments.
            recorded += 2;
            continue;
        }
        EXPECT_EQ(profile.status, 403);
        EXPECT_EQ(profile.body["error"], c.error);
        for (const auto& entry : ledger) {
            EXPECT_EQ(entry.status, 403);
            EXPECT_EQ(entry.body["error"], c.error);
        }
        // Reading stays open to the admin, and nothing was saved.
        const auto read = api.get("/api/payroll/profile/" + c.target, adminToken);
        EXPECT_EQ(read.status, 200);
        EXPECT_TRUE(read.body["profile"].is_null());
        EXPECT_EQ(api.get("/api/payroll/payments/" + c.target, adminToken).body["payments"].size(),
                  0u);
    }
    // Five of the eight pairs are allowed, with two entries each, so the table holds 10 rows; a
    // refused write that was stored all the same would make it more.
    EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM staff_payments"), recorded);
}

TEST(Payroll, AnEntryWithoutAValidAmountOrTypeIsRefusedAndNothingIsRecorded) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    // `amount` is the member as written in the body, or nothing.
    const auto entry = [&](const std::string& amount, const std::string& type = "LOAN") {
        // The amount text brings its own trailing comma, so an empty text leaves the member out
        // and the body is still valid JSON. With R"("amount": 5,)" the body ends in "amount":
        // 5,"note": null}.
        return api.send("POST", "/api/payroll/payments", owner.token,
                        R"({"userId": ")" + owner.id + R"(", "type": ")" + type + "\", " + amount +
                            R"("note": null})");
    };
    // Zero, negative, text, null and missing amounts all get the same message. So does 0.004,
    // which is above zero but comes to 0.00 once rounded to cents.
    for (const std::string amount : {R"("amount": 0,)", R"("amount": -5,)", R"("amount": "12",)",
                                     R"("amount": null,)", R"("amount": 0.004,)", ""}) {
        const auto answer = entry(amount);
        EXPECT_EQ(answer.status, 400) << amount;
        EXPECT_EQ(answer.body["error"], "Enter a valid amount.") << amount;
    }
    // The amount is valid here, so the type is the only thing left to refuse.
    EXPECT_EQ(entry(R"("amount": 5,)", "BONUS").body["error"],
              "Choose an entry type: SALARY, LOAN, DEBT, ADVANCE or REPAYMENT.");
    EXPECT_EQ(api.post("/api/payroll/payments",
                       {{"userId", "unknown-id"}, {"type", "LOAN"}, {"amount", 5}}, owner.token)
                  .status,
              404);
    EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM staff_payments"), 0);

    // The same helper with a good amount is accepted, which shows that the refusals above were not
    // caused by the rest of the body.
    const auto recorded = entry(R"("amount": 12.50,)");
    ASSERT_EQ(recorded.status, 201);
    EXPECT_EQ(recorded.body["payment"]["amount"], 12.5);
}

// Each number is tried both as a salary and as a ledger amount, because the two routes word their
// refusals differently. The one number that is still accepted is checked last.
TEST(Payroll, AnAmountBeyondTheLargestIsRefusedNamingItAndNothingIsStored) {
    TestServer server;
    Api api(server);
    const Owner owner = ownerOf(api);
    const std::string profile = "/api/payroll/profile/" + owner.id;
    // This entry is valid as it stands, so once the amount is replaced the number is the only
    // reason to refuse it.
    const Json loan{{"userId", owner.id}, {"type", "LOAN"}, {"amount", 1}, {"note", nullptr}};
    for (const auto& number : hostileAmounts()) {
        // The number is handed over as text and the body is sent raw, so the service gets it as
        // written and not after a trip through a double.
        const auto salary = api.send("PUT", profile, owner.token,
                                     withNumber(Json{{"salary", 1}}, "/salary", number.text));
        EXPECT_EQ(salary.status, 400) << number.text;
        EXPECT_EQ(salary.body, Json({{"error", refusalOf(number, "The salary", "salary")}}))
            << number.text;
        const auto entry = api.send("POST", "/api/payroll/payments", owner.token,
                                    withNumber(loan, "/amount", number.text));
        EXPECT_EQ(entry.status, 400) << number.text;
        // Below zero is no amount at all, as the till says itself.
        const std::string error = number.text[0] == '-' ? std::string("Enter a valid amount.")
                                                        : refusalOf(number, "The amount", "amount");
        // For a negative number the two routes part ways: the ledger gives its general message,
        // while the salary above still gets the refusal that belongs to that number.
        EXPECT_EQ(entry.body, Json({{"error", error}})) << number.text;
    }
    // No record was ever saved for the owner, so the profile must still be null; an object, even
    // one with an empty salary, would mean that a refused save had created it.
    EXPECT_EQ(api.get(profile, owner.token).body["profile"], nullptr);
    EXPECT_EQ(countOf(server, "SELECT COUNT(*) FROM staff_payments"), 0);

    // 1e12 itself is accepted, and so is a second entry of the same size. The limit applies to a
    // single entry and not to the balance, which reaches 2e12.
    Json largest = loan;
    largest["amount"] = 1e12;
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(api.post("/api/payroll/payments", largest, owner.token).status, 201);
    EXPECT_EQ(api.get("/api/payroll/payments/" + owner.id, owner.token).body["balanceOwed"], 2e12);
}

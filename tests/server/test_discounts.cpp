// Discount rules: create with its checks, list, the on/off switch, removal, and the active rules
// that a sale applies.

#include "catalogue/discounts.h"
#include "hostile_numbers.h"
#include "service_fixture.h"

using namespace brisklane::testing;
using RuleKind = brisklane::SpendThresholdRule::Kind;

namespace {

// GoogleTest builds a new fixture for each test, so each starts with its own server. Members are
// initialised in declared order: api needs server, and owner needs api.
class Discounts : public ::testing::Test {
protected:
    TestServer server;
    Api api{server};
    std::string owner = setUpAndSignIn(api);

    // Returns the rule as the server answered it, for later checks to compare against. It uses
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    Json create(const Json& body) {
        const auto answer = api.post("/api/discounts", body, owner);
        EXPECT_EQ(answer.status, 201) << answer.raw;
        return answer.body["rule"];
    }

    Json rules() { return api.get("/api/discounts", owner).body["rules"]; }

    // Relies on the activity log listing its newest entry first, so call it straight after the
    // request it is meant to describe.
    std::string lastAction() {
        const auto entry = api.get("/api/activity-log", owner).body["logs"][0];
        return entry["action"].get<std::string>() + " " + entry["metadata"].get<std::string>();
    }
};

// A complete, valid body, so that when a test changes one member, that member is what gets
// refused.
Json ruleBody(const std::string& name, double minAmount, const std::string& type, double value) {
    return Json{{"name", name},
                {"minAmount", minAmount},
                {"discountType", type},
                {"discountValue", value},
                {"active", true}};
}

} // namespace

TEST_F(Discounts, CreatedRulesAreListedByMinimumSpendAndLogged) {
    // The spaces around the name must be trimmed both in the rule and in the log entry.
    const Json big = create(ruleBody("  Big basket ", 5000, "PERCENT", 10));
    EXPECT_EQ(lastAction(), "DISCOUNT_CREATE Big basket");
    // Sent without "active", and after the larger rule, so the list order checked below must come
    // from the minimum, 0 before 5000, and not from the order of creation.
    const Json small = create({{"name", "Small treat"},
                               {"minAmount", 0},
                               {"discountType", "FLAT"},
                               {"discountValue", 150}});

    EXPECT_TRUE(big["id"].is_string());
    EXPECT_EQ(big, Json({{"id", big["id"]},
                         {"name", "Big basket"},
                         {"minAmount", 5000},
                         {"discountType", "PERCENT"},
                         {"discountValue", 10},
                         {"active", true}}));
    EXPECT_EQ(small["active"], true) << "active defaults to true";
    EXPECT_EQ(rules(), Json::array({small, big}));

    // An explicit false is kept, not replaced by the default. 100 is also the highest percentage
    // allowed; the next test has 100.5 refused.
    const Json stored = create({{"name", "Off for now"},
                                {"minAmount", 100},
                                {"discountType", "PERCENT"},
                                {"discountValue", 100},
                                {"active", false}});
    EXPECT_EQ(stored["active"], false);
}

TEST_F(Discounts, AWrongRuleIsRefusedWithASentenceAndStoresNothing) {
    struct Case {
        const char* key;
        Json value; // null removes the member
    };
    // Each case spoils one member of a valid percentage rule. The type is matched by case, so
    // "percent" is refused, and a number sent as text is not converted.
    const std::vector<Case> cases = {
        {"name", nullptr},          {"name", "   "},          {"name", 3},
        {"minAmount", nullptr},     {"minAmount", -1},        {"minAmount", "5000"},
        {"discountType", nullptr},  {"discountType", "PCT"},  {"discountType", "percent"},
        {"discountValue", nullptr}, {"discountValue", 0},     {"discountValue", -5},
        {"discountValue", "10"},    {"discountValue", 100.5}, {"active", "yes"},
    };
    for (const auto& c : cases) {
        Json body = ruleBody("Rule", 100, "PERCENT", 10);
        if (c.value.is_null())
            body.erase(c.key);
        else
            body[c.key] = c.value;
        const auto answer = api.post("/api/discounts", body, owner);
        EXPECT_EQ(answer.status, 400) << body << ": " << answer.raw;
        EXPECT_TRUE(answer.body["error"].is_string()) << body;
    }
    EXPECT_EQ(rules(), Json::array());
    // Only a percentage is capped at 100.
    create(ruleBody("Flat", 1000, "FLAT", 150));
}

TEST_F(Discounts, AnAmountBeyondItsBoundIsRefusedNamingItAndStoresNothing) {
    // The rule is FLAT, so the cap of 100 on percentages cannot be what refuses these values.
    for (const auto& [key, label] :
         {std::pair<std::string, std::string>{"minAmount", "The minimum spend"},
          {"discountValue", "The discount"}})
        for (const auto& number : hostileAmounts()) {
            // The number is put into the body as text, at a JSON pointer such as "/minAmount", so
            // the request goes through send and not post.
            const auto answer =
                api.send("POST", "/api/discounts", owner,
                         withNumber(ruleBody("Rule", 100, "FLAT", 10), "/" + key, number.text));
            EXPECT_EQ(answer.status, 400) << key << " " << number.text;
            EXPECT_EQ(answer.body, Json({{"error", refusalOf(number, label, key)}}))
                << key << " " << number.text;
        }
    EXPECT_EQ(rules(), Json::array());
    // 1e12 itself is accepted for both members, so the bound is inclusive.
    const Json largest = create(ruleBody("Largest", 1e12, "FLAT", 1e12));
    EXPECT_EQ(largest["minAmount"], 1e12);
    EXPECT_EQ(largest["discountValue"], 1e12);
}

TEST_F(Discounts, TheSwitchChangesOnlyActiveAndRemovalForgetsTheRule) {
    const Json rule = create(ruleBody("Bulk buyer", 2000, "PERCENT", 5));
    const std::string path = "/api/discounts/" + rule["id"].get<std::string>();

    const auto off = api.put(path, {{"active", false}}, owner);
    ASSERT_EQ(off.status, 200) << off.raw;
    // The whole rule is compared, so a switch that touched another member would fail here.
    Json expected = rule;
    expected["active"] = false;
    EXPECT_EQ(off.body["rule"], expected);
    EXPECT_EQ(rules(), Json::array({expected}));
    EXPECT_EQ(lastAction(), "DISCOUNT_UPDATE Bulk buyer (disabled)");
    EXPECT_EQ(api.put(path, {{"active", true}}, owner).body["rule"], rule);

    // A value that is no boolean, no value at all, and a second member beside a valid "active".
    // The last is refused whole: the list below still has the rule switched on at 5%.
    for (const Json& body :
         {Json{{"active", "no"}}, Json::object(), Json{{"active", false}, {"discountValue", 50}}}) {
        const auto refused = api.put(path, body, owner);
        EXPECT_EQ(refused.status, 400) << body;
        EXPECT_TRUE(refused.body["error"].is_string()) << body;
    }
    EXPECT_EQ(rules(), Json::array({rule}));
    EXPECT_EQ(api.put("/api/discounts/no-such-rule", {{"active", true}}, owner).status, 404);

    EXPECT_EQ(api.del(path, owner).body, Json({{"ok", true}}));
    EXPECT_EQ(lastAction(), "DISCOUNT_DELETE Bulk buyer");
    EXPECT_EQ(rules(), Json::array());
    // Once the rule is gone, removing or switching it gives 404, not a quiet success.
    EXPECT_EQ(api.del(path, owner).status, 404);
    EXPECT_EQ(api.put(path, {{"active", true}}, owner).status, 404);
}

TEST_F(Discounts, ASaleAndTheTillSeeOnlyTheActiveRulesLowestMinimumFirst) {
    create(ruleBody("Big basket", 5000, "PERCENT", 10));
    // Its minimum of 10 is the lowest of the three, so it would come first if the switch were
    // ignored.
    const Json paused = create(ruleBody("Paused", 10, "FLAT", 1));
    create(ruleBody("Small treat", 1000, "FLAT", 150));
    api.put("/api/discounts/" + paused["id"].get<std::string>(), {{"active", false}}, owner);

    // The function is called directly, on a session to the server's own database. The shop was set
    // up once, so the tenants query below needs no condition.
    const auto sql = brisklane::server::db::openSession(server.databaseUrl());
    std::string tenantId;
    *sql << "SELECT id FROM tenants", soci::into(tenantId);
    const auto active = brisklane::server::catalogue::activeDiscountRules(*sql, tenantId);
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0].name, "Small treat");
    EXPECT_EQ(active[0].minAmount, 1000);
    EXPECT_EQ(active[0].kind, RuleKind::Flat);
    EXPECT_EQ(active[0].value, 150);
    EXPECT_EQ(active[1].name, "Big basket");
    EXPECT_EQ(active[1].kind, RuleKind::Percent);
    // Rules belong to one business: an id without any gets an empty list, not an error.
    EXPECT_TRUE(
        brisklane::server::catalogue::activeDiscountRules(*sql, "another-business").empty());

    // The till computes offline receipts from the same rules in the same order.
    const Json forTill = api.get("/api/discounts/active", owner).body["rules"];
    ASSERT_EQ(forTill.size(), 2u);
    EXPECT_EQ(forTill[0]["name"], "Small treat");
    EXPECT_EQ(forTill[1]["name"], "Big basket");
}

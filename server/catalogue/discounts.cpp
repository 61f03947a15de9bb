/*
 * Stores a business's spend-threshold discount rules and reads them in two shapes:
 * SpendThresholdRule values for working out a sale, and JSON objects that show a rule with its id
 * and state. A new rule is checked in full before a write transaction opens. Updates and deletes
 * first fetch the rule through readRule() inside their transaction, which also settles that it
 * belongs to the actor's business. Each change is committed together with its activity entry, so
 * neither is stored without the other.
 */
#include "catalogue/discounts.h"

#include "core/clock.h"
#include "core/json_fields.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/prepared_statement.h"
#include "db/transaction.h"

#include <soci/soci.h>

namespace brisklane::server::catalogue {

namespace {

// Applies to PERCENT rules only; a FLAT amount is not held to it.
constexpr double kMaxPercent = 100;

using RuleKind = SpendThresholdRule::Kind;

// Matches the exact upper-case names. Callers treat an unknown name differently: checkedNewRule()
// refuses it, while the functions that build rules for a sale leave that row out.
std::optional<RuleKind> kindFromName(const std::string& name) {
    if (name == "PERCENT")
        return RuleKind::Percent;
    if (name == "FLAT")
        return RuleKind::Flat;
    return std::nullopt;
}

// One stored rule as the columns give it.
struct StoredRule {
    std::string id;
    std::string name;
    double minAmount = 0;
    std::string type;
    double value = 0;
    // An int so that it can be bound straight to the column; json() shows anything but 0 as true.
    int active = 1;

    Json json() const {
        return Json{{"id", id},
                    {"name", name},
                    {"minAmount", minAmount},
                    {"discountType", type},
                    {"discountValue", value},
                    {"active", active != 0}};
    }
};

// SOCI fills its targets by position, so a change to this column order has to be made in the
// into() lists of readRule() and listDiscountRules() too. The trailing space lets a WHERE clause
// follow directly.
constexpr const char* kRuleColumns = "SELECT id, name, min_amount, discount_type, discount_value, "
                                     "active FROM discount_rules ";

// The business's rule with this id; an unknown id is refused with NotFound.
StoredRule readRule(soci::session& sql, const std::string& tenantId, const std::string& id) {
    StoredRule rule;
    // With the tenant in the condition, another business's rule gets the same NotFound as an id
    // that does not exist.
    sql << std::string(kRuleColumns) + "WHERE id = :id AND tenant_id = :t", soci::use(id),
        soci::use(tenantId), soci::into(rule.id), soci::into(rule.name), soci::into(rule.minAmount),
        soci::into(rule.type), soci::into(rule.value), soci::into(rule.active);
    if (!sql.got_data())
        throw Refusal(RefusalKind::NotFound, "That discount rule no longer exists.");
    return rule;
}

// Checks a new rule's body; every refusal says which value is wrong.
StoredRule checkedNewRule(const Json& body) {
    StoredRule rule;
    rule.name = trimmed(requiredText(body, "name"));
    // Tested after trimming, so a name of spaces alone is refused too.
    if (rule.name.empty())
        throw badInput("Give this rule a name, e.g. \"Bulk buyer discount\".");
    rule.minAmount = requiredNumber(body, "minAmount", {.label = "The minimum spend"});
    rule.type = requiredText(body, "discountType");
    const auto kind = kindFromName(rule.type);
    if (!kind)
        throw badInput("The discount type (\"discountType\") must be \"PERCENT\" or \"FLAT\".");
    rule.value = requiredNumber(body, "discountValue", {.label = "The discount"});
    if (rule.value == 0)
        throw badInput("The discount (\"discountValue\") must be more than 0.");
    // A PERCENT value of 100 passes and 100.5 is refused, while a FLAT value of 500 passes this
    // test.
    if (*kind == RuleKind::Percent && rule.value > kMaxPercent)
        throw badInput("A percentage discount (\"discountValue\") cannot be more than 100.");
    rule.active = booleanMember(body, "active", true) ? 1 : 0;
    return rule;
}

} // namespace

std::vector<SpendThresholdRule> activeDiscountRules(soci::session& sql,
                                                    const std::string& tenantId) {
    std::string name, type;
    double minAmount = 0, value = 0;
    // Rules with the same minimum spend come in the order they were created, which keeps the
    // result stable between calls.
    db::PreparedStatement st(sql, "SELECT name, min_amount, discount_type, discount_value FROM "
                                  "discount_rules WHERE tenant_id = :t AND active = 1 "
                                  "ORDER BY min_amount, created_at");
    st, soci::use(tenantId), soci::into(name), soci::into(minAmount), soci::into(type),
        soci::into(value);
    std::vector<SpendThresholdRule> rules;
    // execute() already fills the variables with the first row, so the body runs before the first
    // fetch(); with no rows it does not run at all.
    for (bool more = st.execute(); more; more = st.fetch())
        if (const auto kind = kindFromName(type))
            rules.push_back({name, *kind, value, minAmount});
    return rules;
}

// The rows' order is not the struct's: ["Bulk", 500, "PERCENT", 10] becomes name "Bulk", kind
// Percent, value 10, minimum 500. The order of the rows is kept, so sorting is up to whoever
// supplies them.
std::vector<SpendThresholdRule> discountRulesFrom(const Json& rows) {
    std::vector<SpendThresholdRule> rules;
    for (const auto& row : rows)
        if (const auto kind = kindFromName(row[2].get<std::string>()))
            rules.push_back(
                {row[0].get<std::string>(), *kind, row[3].get<double>(), row[1].get<double>()});
    return rules;
}

Json listDiscountRules(soci::session& sql, const std::string& tenantId) {
    // The one buffer each fetch() overwrites; json() copies its values out before the next row
    // arrives.
    StoredRule rule;
    soci::statement st =
        (sql.prepare << std::string(kRuleColumns) + "WHERE tenant_id = :t "
                                                    "ORDER BY min_amount, created_at",
         soci::use(tenantId), soci::into(rule.id), soci::into(rule.name),
         soci::into(rule.minAmount), soci::into(rule.type), soci::into(rule.value),
         soci::into(rule.active));
    // Runs the query without loading a row, so the first fetch() below gives the first rule.
    st.execute();
    Json rules = Json::array();
    while (st.fetch())
        rules.push_back(rule.json());
    return rules;
}

Json listActiveDiscountRules(soci::session& sql, const std::string& tenantId) {
    Json active = Json::array();
    // The list is a temporary that lives until the loop ends, so its elements can be moved out
    // instead of copied.
    for (Json& rule : listDiscountRules(sql, tenantId))
        if (rule.value("active", false))
            active.push_back(std::move(rule));
    return active;
}

Json createDiscountRule(db::Database& db, const activity::Actor& actor, const Json& body) {
    StoredRule rule = checkedNewRule(body);
    rule.id = newId();
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    *sql << "INSERT INTO discount_rules (id, tenant_id, name, min_amount, discount_type, "
            "discount_value, active, created_at) "
            "VALUES (:id, :t, :name, :min, :type, :value, :active, :now)",
        soci::use(rule.id), soci::use(actor.tenantId), soci::use(rule.name),
        soci::use(rule.minAmount), soci::use(rule.type), soci::use(rule.value),
        soci::use(rule.active), soci::use(now);
    activity::appendActivity(*sql, actor, "DISCOUNT_CREATE", rule.name);
    tx.commit();
    return rule.json();
}

Json updateDiscountRule(db::Database& db, const activity::Actor& actor, const std::string& id,
                        const Json& body) {
    // Any other member refuses the whole request: {"active": false, "name": "x"} does not switch
    // the rule off and quietly drop the name.
    for (const auto& member : body.items())
        if (member.key() != "active")
            throw badInput("Only \"active\" can be changed on a discount rule.");
    // Tested separately because booleanMember() is given true as its fallback: an empty body must
    // not count as a request to enable the rule.
    if (!body.contains("active"))
        throw badInput("\"active\" must be true or false.");
    const int active = booleanMember(body, "active", true) ? 1 : 0;

    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    StoredRule rule = readRule(*sql, actor.tenantId, id);
    // Set on the copy as well, so the returned object shows the new state without a second read.
    // The UPDATE can go by id alone because readRule() has checked the tenant.
    rule.active = active;
    *sql << "UPDATE discount_rules SET active = :active WHERE id = :id", soci::use(rule.active),
        soci::use(rule.id);
    activity::appendActivity(*sql, actor, "DISCOUNT_UPDATE",
                             rule.name + (active ? " (enabled)" : " (disabled)"));
    tx.commit();
    return rule.json();
}

void deleteDiscountRule(db::Database& db, const activity::Actor& actor, const std::string& id) {
    db::WriteTransaction tx(db);
    soci::session* sql = &*tx;
    // Read before the DELETE because the log entry needs the name, and so that an unknown id is
    // refused instead of deleting nothing.
    const StoredRule rule = readRule(*sql, actor.tenantId, id);
    *sql << "DELETE FROM discount_rules WHERE id = :id", soci::use(rule.id);
    activity::appendActivity(*sql, actor, "DISCOUNT_DELETE", rule.name);
    tx.commit();
}

} // namespace brisklane::server::catalogue

#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>
#include <vector>

namespace brisklane::server::catalogue {

/// What a discount rule takes off a sale that reaches its minimum spend.
enum class DiscountType {
    Percent, // discountValue per cent of the subtotal
    Flat,    // discountValue in the business currency
};

/// One active spend-threshold rule, as a sale applies it.
struct DiscountRuleRow {
    std::string name;
    double minAmount = 0;
    DiscountType type = DiscountType::Percent;
    double value = 0;
};

/// The business's active rules, lowest minimum spend first.
std::vector<DiscountRuleRow> activeDiscountRules(soci::session& sql, const std::string& tenantId);

/// The business's rules as DiscountRule objects, lowest minimum spend first.
Json listDiscountRules(soci::session& sql, const std::string& tenantId);

/// Checks the body {"name", "minAmount", "discountType", "discountValue", "active"} and adds the
/// rule; a bad member is refused with BadInput naming it. Gives the new DiscountRule object.
Json createDiscountRule(db::Database& db, const activity::Actor& actor, const Json& body);

/// Switches the business's rule on or off ({"active": bool}); an unknown id is refused with
/// NotFound. Gives the updated DiscountRule object.
Json updateDiscountRule(db::Database& db, const activity::Actor& actor, const std::string& id,
                        const Json& body);

/// Removes the business's rule; an unknown id is refused with NotFound. Past sales keep the
/// rule's name.
void deleteDiscountRule(db::Database& db, const activity::Actor& actor, const std::string& id);

} // namespace brisklane::server::catalogue

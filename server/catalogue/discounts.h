#pragma once

#include "activity/activity_log.h"
#include "common/discount_choice.h"
#include "core/json.h"
#include "db/fwd.h"

#include <string>
#include <vector>

namespace brisklane::server::catalogue {

/// The same from rows of [name, min_amount, discount_type, discount_value], in that order.
std::vector<SpendThresholdRule> discountRulesFrom(const Json& rows);

/// The business's active rules as a sale applies them, lowest minimum spend first.
std::vector<SpendThresholdRule> activeDiscountRules(soci::session& sql,
                                                    const std::string& tenantId);

/// The business's rules as DiscountRule objects, lowest minimum spend first.
Json listDiscountRules(soci::session& sql, const std::string& tenantId);

/// The active ones of those, in the same order: the rules a sale applies.
Json listActiveDiscountRules(soci::session& sql, const std::string& tenantId);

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

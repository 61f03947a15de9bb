#pragma once

#include "auth/roles.h"

namespace brisklane::server::sales {

/// Who may give any discount by hand; every other role is held to the business's limit.
inline constexpr auth::RoleSet kUnlimitedDiscountRoles{auth::Role::SuperAdmin, auth::Role::Admin};

/// Refuses with Forbidden "Discounts above N% need a manager." a discount given by hand that is
/// more than `maxPercent` of the subtotal, when the role that gave it is held to the limit. A
/// limit of 100 or more limits nothing, not even a discount above the subtotal.
void requireDiscountAllowed(auth::Role giver, double discount, double subtotal, double maxPercent);

} // namespace brisklane::server::sales

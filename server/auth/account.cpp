/*
 * Builds the JSON user object from an account, writing the role as its upper-case name.
 */
#include "auth/account.h"

namespace brisklane::server::auth {

Json userJson(const Account& account) {
    return Json{{"id", account.id},       {"staffCode", account.staffCode},
                {"name", account.name},   {"role", roleName(account.role)},
                {"email", account.email}, {"tenantId", account.tenantId}};
}

} // namespace brisklane::server::auth

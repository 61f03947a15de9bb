/*
 * Answers what a role may do by exact, case-sensitive comparison; an unknown or empty role gets
 * false from each check.
 */
#include "models/staff_roles.h"

namespace brisklane::roles {

bool isAdmin(const QString& role) {
    return role == superAdmin || role == admin;
}

bool canAddProducts(const QString& role) {
    return role == superAdmin || role == supervisor || role == dataEntry;
}

bool canViewPayroll(const QString& role) {
    return role == superAdmin || role == admin || role == supervisor;
}

} // namespace brisklane::roles

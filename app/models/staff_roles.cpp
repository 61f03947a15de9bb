/*
 * Decides what a role may do by exact comparison with the known role names, so an unknown role is
 * refused everywhere.
 */
#include "models/staff_roles.h"

namespace brisklane::roles {

bool isAdmin(const QString& role) {
    return role == superAdmin || role == admin;
}

// Not built on isAdmin: admin is left out here, while dataEntry is let in.
bool canAddProducts(const QString& role) {
    return role == superAdmin || role == supervisor || role == dataEntry;
}

bool canViewPayroll(const QString& role) {
    return role == superAdmin || role == admin || role == supervisor;
}

bool canSeeShifts(const QString& role) {
    return isAdmin(role) || role == supervisor;
}

bool canReturnAndReprint(const QString& role) {
    return isAdmin(role) || role == supervisor;
}

} // namespace brisklane::roles

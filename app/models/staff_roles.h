#pragma once

#include "common/wire_texts.h"

#include <QString>

/// The staff roles accounts sign in with, and what each may do at the till. The service checks
/// every request itself; these keep the till from offering what the service would refuse.
namespace brisklane::roles {

inline const QString superAdmin = QString::fromLatin1(wire::roles::superAdmin);
inline const QString admin = QString::fromLatin1(wire::roles::admin);
inline const QString supervisor = QString::fromLatin1(wire::roles::supervisor);
inline const QString dataEntry = QString::fromLatin1(wire::roles::dataEntry);
inline const QString frontDesk = QString::fromLatin1(wire::roles::frontDesk);

/// Runs the business: the owner and admins, who are not asked to confirm their presence.
bool isAdmin(const QString& role);
/// May add a product, so a code not found at the till offers to add it.
bool canAddProducts(const QString& role);
/// Sees the attendance policy, the monthly report and the recent scans.
bool canViewPayroll(const QString& role);
/// Sees every shift of the business, with its count and difference, in the reports.
bool canSeeShifts(const QString& role);
/// Takes goods of a sale back with a refund, and prints a sale's receipt again.
bool canReturnAndReprint(const QString& role);

} // namespace brisklane::roles

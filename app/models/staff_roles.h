#pragma once

#include <QString>

/// The staff roles accounts sign in with, and what each may do at the till. The service checks
/// every request itself; these keep the till from offering what the service would refuse.
namespace brisklane::roles {

inline const QString superAdmin = QStringLiteral("SUPER_ADMIN");
inline const QString admin = QStringLiteral("ADMIN");
inline const QString supervisor = QStringLiteral("SUPERVISOR");
inline const QString dataEntry = QStringLiteral("DATA_ENTRY");
inline const QString frontDesk = QStringLiteral("FRONT_DESK");

/// Runs the business: the owner and admins, who are not asked to confirm their presence.
bool isAdmin(const QString& role);
/// May add a product, so a code not found at the till offers to add it.
bool canAddProducts(const QString& role);
/// Sees the attendance policy, the monthly report and the recent scans.
bool canViewPayroll(const QString& role);

} // namespace brisklane::roles

#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace brisklane {

class AppState;

/// One entry of the shell's sidebar: who sees it, in which business profiles, and how its screen
/// is made.
struct NavItem {
    QString label;
    QString icon;
    QStringList roles;
    /// Business profiles in which the entry exists; empty means every profile.
    QStringList profiles;
    QWidget* (*builder)(AppState& state);
};

/// The 13 entries in sidebar order.
const std::vector<NavItem>& allItems();

/// The entries a role sees in a business profile (none when there are no settings), in order.
/// Entries limited to profiles are hidden when there is no profile.
std::vector<const NavItem*> visibleItems(const QString& role,
                                         const std::optional<QString>& businessProfile);

/// The label shown under the user's name; the raw role for a role outside the table.
QString roleLabel(const QString& role);

} // namespace brisklane

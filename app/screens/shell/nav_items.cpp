/*
 * Decides which sidebar entries a user gets and how the screen behind each one is created. One
 * static table holds label, icon, admitted roles, business profiles and a builder function per
 * entry; visibleItems filters it and hands out pointers into it, so a caller can keep an entry and
 * call its builder later. The small builder functions exist because the table stores plain
 * function pointers, which cannot point at a constructor. A new entry takes a builder and a table
 * row naming the roles that may open it.
 */
#include "screens/shell/nav_items.h"

#include "models/staff_roles.h"
#include "screens/activity_log/activity_log_screen.h"
#include "screens/attendance/attendance_screen.h"
#include "screens/branding/branding_screen.h"
#include "screens/discounts/discounts_screen.h"
#include "screens/insights/insights_screen.h"
#include "screens/low_stock/low_stock_screen.h"
#include "screens/printers/printers_screen.h"
#include "screens/products/products_screen.h"
#include "screens/reports/reports_screen.h"
#include "screens/rooms/rooms_screen.h"
#include "screens/sell/sell_screen.h"
#include "screens/staff/staff_screen.h"
#include "screens/vendors/vendors_screen.h"

#include <QHash>

namespace brisklane {

namespace {

using roles::admin;
using roles::dataEntry;
using roles::frontDesk;
using roles::superAdmin;
using roles::supervisor;

// This builder and those below pass no parent to the new screen, so the caller has to place it in
// a layout or otherwise take ownership of it.
QWidget* sell(AppState& state) {
    return new SellScreen(state);
}

QWidget* products(AppState& state) {
    return new ProductsScreen(state);
}

QWidget* reports(AppState& state) {
    return new ReportsScreen(state);
}

QWidget* printers(AppState& state) {
    return new PrintersScreen(state);
}

QWidget* insights(AppState& state) {
    return new InsightsScreen(state);
}

QWidget* lowStock(AppState& state) {
    return new LowStockScreen(state);
}

QWidget* vendors(AppState& state) {
    return new VendorsScreen(state);
}

QWidget* discounts(AppState& state) {
    return new DiscountsScreen(state);
}

QWidget* rooms(AppState& state) {
    return new RoomsScreen(state);
}

QWidget* activityLog(AppState& state) {
    return new ActivityLogScreen(state);
}

QWidget* attendance(AppState& state) {
    return new AttendanceScreen(state);
}

QWidget* staff(AppState& state) {
    return new StaffScreen(state);
}

QWidget* branding(AppState& state) {
    return new BrandingScreen(state);
}

} // namespace

const std::vector<NavItem>& allItems() {
    // Built on the first call and const from then on, so the element addresses that visibleItems
    // hands out stay valid until the program ends.
    static const std::vector<NavItem> items{
        {"Sell", "point_of_sale", {superAdmin, admin, supervisor, frontDesk}, {}, sell},
        {"Products", "inventory", {superAdmin, admin, supervisor, dataEntry}, {}, products},
        {"Reports", "bar_chart", {superAdmin, admin, supervisor}, {}, reports},
        {"Insights", "insights", {superAdmin, admin, supervisor}, {}, insights},
        {"Low stock", "warning", {superAdmin, admin, supervisor}, {}, lowStock},
        {"Vendors", "truck", {superAdmin, admin, supervisor}, {}, vendors},
        {"Discounts", "percent", {superAdmin, admin}, {}, discounts},
        {"Attendance", "fingerprint", {superAdmin, admin, supervisor, frontDesk}, {}, attendance},
        {"Rooms",
         "bed",
         {superAdmin, admin, supervisor, frontDesk},
         {QStringLiteral("HOTEL")},
         rooms},
        {"Activity log", "list", {superAdmin, admin, supervisor}, {}, activityLog},
        {"Staff", "badge", {superAdmin, admin}, {}, staff},
        {"Printers & drawer", "printer", {superAdmin, admin}, {}, printers},
        {"Branding & settings", "settings", {superAdmin, admin}, {}, branding},
    };
    return items;
}

std::vector<const NavItem*> visibleItems(const QString& role,
                                         const std::optional<QString>& businessProfile) {
    std::vector<const NavItem*> visible;
    for (const NavItem& item : allItems()) {
        // An entry limited to profiles needs a known profile, and the && checks for one before it
        // is dereferenced. A front desk clerk gets Sell, Attendance and Rooms under HOTEL, but
        // only Sell and Attendance with no profile.
        const bool profileAllows = item.profiles.isEmpty() ||
                                   (businessProfile && item.profiles.contains(*businessProfile));
        if (item.roles.contains(role) && profileAllows)
            visible.push_back(&item);
    }
    // Empty when no row lists the role.
    return visible;
}

QString roleLabel(const QString& role) {
    static const QHash<QString, QString> labels{
        {superAdmin, QStringLiteral("Super admin")},
        {admin, QStringLiteral("Admin")},
        {supervisor, QStringLiteral("Supervisor")},
        {dataEntry, QStringLiteral("Data entry staff")},
        {frontDesk, QStringLiteral("Front desk clerk")},
    };
    // The second argument is the fallback: a role missing from the hash comes back unchanged.
    return labels.value(role, role);
}

} // namespace brisklane

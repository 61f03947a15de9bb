#pragma once

#include <QStringList>
#include <QWidget>
#include <chrono>
#include <qcoro/qcorotask.h>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QVBoxLayout;

namespace brisklane {

class AppBadge;
class AppState;
class OutboxBadge;
class NavTile;
struct NavItem;

/// The main window while someone is signed in: a sidebar with the entries the user's role and
/// the business profile allow, the theme switch, the user and "Sign out"; the selected entry's
/// screen beside it. Roles other than super admin and admin are told when a super admin is active.
/// While sales wait on this till a badge says how many; managers open their list from it.
class AppShell : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultPresenceInterval{45'000};

    explicit AppShell(AppState& state,
                      std::chrono::milliseconds presenceInterval = defaultPresenceInterval,
                      QWidget* parent = nullptr);

    /// Labels of the visible entries, in sidebar order.
    QStringList visibleLabels() const;
    /// Index of the selected entry among the visible ones.
    int selectedIndex() const { return m_selected; }
    /// The selected entry's screen, or the page shown when the role has no entry.
    QWidget* currentScreen() const { return m_screen; }
    bool isPresenceBannerDue() const;

signals:
    /// A presence check got its answer (failed checks change nothing and say nothing).
    void presenceChecked(bool superAdminActive);

public slots:
    /// Makes the visible entry at `index` the selected one.
    void select(int index);
    /// Re-reads the state: entries, sidebar texts, selected screen and banner.
    void refresh();
    /// Asks the service whether a super admin is active.
    void checkPresence();

private:
    QWidget* buildSidebar();
    QWidget* buildPresenceBanner();
    void rebuildNavTiles();
    void showSelectedScreen();
    void updateSidebarTexts();
    void dismissBanner();
    /// The badge of the sales waiting on this till.
    void showOutbox();
    QCoro::Task<> openSalesWaiting();
    void setSigningOut(bool signingOut);
    QCoro::Task<> askPresence();
    QCoro::Task<> signOut();

    AppState& m_state;
    std::vector<const NavItem*> m_items;
    int m_selected = 0;
    const NavItem* m_shownItem = nullptr;
    QWidget* m_screen = nullptr;

    bool m_presenceActive = false;
    bool m_dismissed = false;
    QTimer* m_presenceTimer = nullptr;

    QLabel* m_avatar = nullptr;
    QLabel* m_businessName = nullptr;
    OutboxBadge* m_outboxBadge = nullptr;
    QWidget* m_navHost = nullptr;
    QVBoxLayout* m_navLayout = nullptr;
    std::vector<NavTile*> m_navTiles;
    QPushButton* m_themeSwitch = nullptr;
    QLabel* m_userName = nullptr;
    AppBadge* m_staffCode = nullptr;
    QLabel* m_roleLabel = nullptr;
    QPushButton* m_signOut = nullptr;
    QFrame* m_banner = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
};

} // namespace brisklane

/*
 * Frames the signed-in till with a sidebar on the left and, on the right, a banner above one
 * screen. Nearly every change leads to refresh(), which works out the menu from the role and the
 * business profile, then brings tiles, texts, badge, screen and banner into line. m_items,
 * m_selected and m_shownItem together decide whether the current screen is kept or replaced. A
 * timer asks about an active super admin, and its answer goes through refresh() too. The
 * coroutines test that the shell still exists after waiting.
 */
#include "screens/shell/app_shell.h"

#include "api/api_client.h"
#include "components/app_badge.h"
#include "components/await_dialog.h"
#include "components/icon_label.h"
#include "components/logo.h"
#include "components/notice_dialog.h"
#include "components/text_style.h"
#include "components/transient_message.h"
#include "models/business_settings.h"
#include "models/staff_roles.h"
#include "screens/outbox/outbox_badge.h"
#include "screens/outbox/sales_waiting_dialog.h"
#include "screens/shell/nav_items.h"
#include "screens/shell/nav_tile.h"
#include "screens/shell/no_screens_page.h"
#include "services/outbox/outbox_sender.h"
#include "services/outbox/outbox_store.h"
#include "state/app_state.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int sidebarWidth = 220;
constexpr int avatarSize = 34;

// With nobody signed in the role is an empty string, so callers need no test of their own.
QString roleOf(const AppState& state) {
    return state.user() ? state.user()->role : QString();
}

// The logo on a white disc, the way the sidebar header shows it.
QPixmap avatarPixmap(const QImage& logo, qreal dpr) {
    // Sized in device pixels but drawn in logical units: at a ratio of 2 the pixmap is 68 by 68
    // while the painter still works in a 34 by 34 square. The ratio must therefore be set before
    // the painter is opened.
    QPixmap out(QSize(avatarSize, avatarSize) * dpr);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0, 0, avatarSize, avatarSize));
    const int inset = 4;
    // 34 less 4 on both sides gives 26, and a radius of 13 rounds that square to a circle, leaving
    // a white ring around the logo.
    const int inner = avatarSize - 2 * inset;
    p.drawPixmap(inset, inset, roundedCover(logo, QSize(inner, inner), inner / 2.0, dpr));
    return out;
}

} // namespace

AppShell::AppShell(AppState& state, std::chrono::milliseconds presenceInterval, QWidget* parent)
    : QWidget(parent)
    , m_state(state) {
    setObjectName(QStringLiteral("appShell"));

    auto* content = new QWidget;
    content->setProperty("surfaceRole", "page");
    content->setAttribute(Qt::WA_StyledBackground);
    m_contentLayout = new QVBoxLayout(content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(0);
    // Added first so that the screens, appended later by showSelectedScreen(), sit below the
    // banner.
    m_contentLayout->addWidget(buildPresenceBanner());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildSidebar());
    layout->addWidget(content, 1);

    // Needs the banner and the sidebar built above, since it writes to their widgets without
    // testing them.
    refresh();
    connect(&m_state, &AppState::changed, this, &AppShell::refresh);
    // A change in the outbox updates the badge alone, without going through the menu and the
    // screen.
    connect(&m_state, &AppState::outboxChanged, this, &AppShell::showOutbox);

    // The role is tested once, when the shell is built, and an admin's shell gets no timer. The
    // direct call gives the first answer without waiting a whole interval.
    if (!roles::isAdmin(roleOf(m_state))) {
        m_presenceTimer = new QTimer(this);
        m_presenceTimer->setInterval(presenceInterval);
        connect(m_presenceTimer, &QTimer::timeout, this, &AppShell::checkPresence);
        m_presenceTimer->start();
        checkPresence();
    }
}

// Makes the widgets with empty texts; names, codes, icons and the badge are filled in by
// refresh(), so the sidebar is not complete until that has run.
QWidget* AppShell::buildSidebar() {
    auto* sidebar = new QFrame;
    sidebar->setObjectName(QStringLiteral("sidebar"));
    sidebar->setFixedWidth(sidebarWidth);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("sidebarHeader"));
    m_avatar = new QLabel;
    m_avatar->setFixedSize(avatarSize, avatarSize);
    m_businessName = styledLabel(QString(), TextStyle::heading);
    m_businessName->setObjectName(QStringLiteral("businessName"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 18, 16, 18);
    headerLayout->setSpacing(10);
    headerLayout->addWidget(m_avatar);
    headerLayout->addWidget(m_businessName, 1);

    m_outboxBadge = new OutboxBadge;
    // The lambda drops the returned task. A QCoro task starts at once and runs on without being
    // awaited.
    connect(m_outboxBadge, &OutboxBadge::clicked, this, [this] { openSalesWaiting(); });
    auto* outboxRow = new QHBoxLayout;
    outboxRow->setContentsMargins(16, 10, 16, 0);
    outboxRow->addWidget(m_outboxBadge, 0, Qt::AlignLeft);

    m_navHost = new QWidget;
    m_navLayout = new QVBoxLayout(m_navHost);
    m_navLayout->setContentsMargins(10, 12, 10, 12);
    m_navLayout->setSpacing(2);

    m_themeSwitch = new QPushButton;
    m_themeSwitch->setObjectName(QStringLiteral("themeSwitch"));
    m_themeSwitch->setCursor(Qt::PointingHandCursor);
    connect(m_themeSwitch, &QPushButton::clicked, this, [this] {
        // Asks for the opposite of the brightness now in force, so the first click works whether
        // or not an override was set before.
        m_state.setThemeOverride(m_state.brightness() == Brightness::Dark ? QStringLiteral("light")
                                                                          : QStringLiteral("dark"));
    });

    m_userName = styledLabel(QString(), TextStyle::heading);
    m_userName->setObjectName(QStringLiteral("userName"));
    m_userName->setStyleSheet(QStringLiteral("font-size: 14px;"));
    m_staffCode = new AppBadge(QString(), BadgeTone::neutral);
    m_staffCode->setObjectName(QStringLiteral("staffCodeBadge"));
    auto* userRow = new QHBoxLayout;
    userRow->setSpacing(8);
    userRow->addWidget(m_userName, 1);
    userRow->addWidget(m_staffCode);
    m_roleLabel = styledLabel(QString(), TextStyle::faint);
    m_roleLabel->setObjectName(QStringLiteral("roleLabel"));

    m_signOut = new QPushButton(themedIcon(QStringLiteral("logout"), &AppTokens::accent),
                                QStringLiteral("Sign out"));
    m_signOut->setObjectName(QStringLiteral("signOutButton"));
    m_signOut->setProperty("variant", "text");
    m_signOut->setCursor(Qt::PointingHandCursor);
    connect(m_signOut, &QPushButton::clicked, this, [this] { signOut(); });

    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(16, 12, 16, 14);
    footer->setSpacing(8);
    footer->addWidget(m_themeSwitch);
    footer->addSpacing(6);
    footer->addLayout(userRow);
    footer->addWidget(m_roleLabel);
    footer->addWidget(m_signOut, 0, Qt::AlignLeft);

    auto* layout = new QVBoxLayout(sidebar);
    layout->setContentsMargins(0, 0, 1, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addLayout(outboxRow);
    layout->addWidget(m_navHost);
    // Takes up the spare height, which keeps the menu at the top and the user's details at the
    // bottom.
    layout->addStretch(1);
    layout->addWidget(divider());
    layout->addLayout(footer);
    return sidebar;
}

QWidget* AppShell::buildPresenceBanner() {
    m_banner = new QFrame;
    m_banner->setObjectName(QStringLiteral("presenceBanner"));
    m_banner->setProperty("banner", "accent");
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("presenceBannerClose"));
    close->setProperty("variant", "icon");
    close->setIcon(themedIcon(QStringLiteral("close"), &AppTokens::accent));
    close->setToolTip(QStringLiteral("Dismiss"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &AppShell::dismissBanner);

    auto* layout = new QHBoxLayout(m_banner);
    layout->setContentsMargins(20, 8, 12, 8);
    layout->setSpacing(10);
    layout->addWidget(new IconLabel(QStringLiteral("eye"), &AppTokens::accent, 18));
    layout->addWidget(
        new QLabel(QStringLiteral("A super admin is currently active on this system.")), 1);
    layout->addWidget(close);
    // Starts hidden; refresh() alone decides when it is seen.
    m_banner->hide();
    return m_banner;
}

QStringList AppShell::visibleLabels() const {
    QStringList labels;
    for (const NavItem* item : m_items)
        labels << item->label;
    return labels;
}

// Once dismissed the banner stays away for as long as this shell lives, even if the super admin
// leaves and returns, because nothing here clears m_dismissed.
bool AppShell::isPresenceBannerDue() const {
    return roleOf(m_state) != roles::superAdmin && m_presenceActive && !m_dismissed;
}

// An index outside the menu is ignored and the selection stays: with five items, 0 to 4 are
// accepted.
void AppShell::select(int index) {
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return;
    m_selected = index;
    refresh();
}

void AppShell::refresh() {
    // After sign-out the root replaces this shell; until then it keeps what it shows.
    if (!m_state.user())
        return;
    // Until settings are there the menu is worked out without a profile.
    const std::optional<QString> profile =
        m_state.settings() ? std::optional(m_state.settings()->businessProfile) : std::nullopt;
    const auto items = visibleItems(roleOf(m_state), profile);
    // The entries are compared as pointers, so the same items in the same order count as unchanged
    // and their tiles are kept.
    const bool listChanged = items != m_items;
    m_items = items;
    // The selection is a position and not an item. If it was 5 and only four items remain, it
    // falls back to the first one.
    if (m_selected >= static_cast<int>(m_items.size()))
        m_selected = 0;
    // Must come before the loop below, which matches tiles to the selection by index.
    if (listChanged)
        rebuildNavTiles();
    for (std::size_t i = 0; i < m_navTiles.size(); ++i)
        m_navTiles[i]->setChecked(static_cast<int>(i) == m_selected);
    updateSidebarTexts();
    showOutbox();
    showSelectedScreen();
    m_banner->setVisible(isPresenceBannerDue());
}

void AppShell::showOutbox() {
    // One figure for both kinds: two sales waiting and one needing attention show as 3.
    const int waiting = m_state.salesWaiting() + m_state.salesNeedingAttention();
    m_outboxBadge->showWaiting(waiting, m_state.isOffline(), roles::isAdmin(roleOf(m_state)));
}

// Shows the unsent sales and, if one was chosen to be sent again, sends it with the token of
// whoever is signed in. Without an outbox it does nothing.
QCoro::Task<> AppShell::openSalesWaiting() {
    const QPointer self{this};
    OutboxStore* outbox = m_state.outbox();
    if (!outbox)
        co_return;
    // The dialog is a child of the shell and goes with it, so it is held by a QPointer and tested
    // after the wait.
    const QPointer dialog = new SalesWaitingDialog(outbox->needingAttention(), outbox->waiting(),
                                                   currencySymbolOf(m_state.settings()), this);
    co_await awaitDialog(dialog.data());
    if (!self || !dialog)
        co_return;
    // Deletion waits for the event loop, so the choice can still be read on the next line.
    dialog->deleteLater();
    const auto chosen = dialog->sendAgainChoice();
    const auto& token = m_state.api()->token();
    if (!chosen || !token)
        co_return;
    const QString outcome = co_await m_state.outboxSender()->sendAsManager(*chosen, *token);
    if (!self)
        co_return;
    // An empty outcome means the sale went through; any other text is the reason shown to the
    // user.
    if (outcome.isEmpty())
        TransientMessage::show(this, QStringLiteral("Sale sent."));
    else
        co_await showNotice(this, QStringLiteral("Not sent"), outcome, QStringLiteral("OK"));
}

void AppShell::rebuildNavTiles() {
    // Deleting a widget also takes it out of its layout, so m_navLayout needs no separate
    // clean-up.
    for (NavTile* tile : m_navTiles)
        delete tile;
    m_navTiles.clear();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const NavItem* item = m_items[i];
        auto* tile = new NavTile(item->icon, item->label);
        tile->setObjectName(QStringLiteral("nav:") + item->label);
        // The index is captured by value and stays right because the tiles are rebuilt whenever
        // m_items changes.
        connect(tile, &NavTile::clicked, this, [this, i] { select(static_cast<int>(i)); });
        m_navLayout->addWidget(tile);
        m_navTiles.push_back(tile);
    }
}

void AppShell::updateSidebarTexts() {
    const auto& settings = m_state.settings();
    const QString name = settings ? settings->softwareName : QStringLiteral("Brisklane");
    // What the header leaves for the name: 220 less two margins of 16, the avatar's 34 and the gap
    // of 10 is 144. It must follow any change to the header's layout.
    const int nameWidth = sidebarWidth - 32 - avatarSize - 10;
    m_businessName->setText(
        m_businessName->fontMetrics().elidedText(name, Qt::ElideRight, nameWidth));
    // Holds the full name, since the label may show it cut short.
    m_businessName->setToolTip(name);
    // Only a data URL is decoded; anything else shows the application's icon.
    m_avatar->setPixmap(avatarPixmap(logoOrAppIcon(settings ? settings->logoUrl : std::nullopt),
                                     devicePixelRatioF()));

    const bool dark = m_state.brightness() == Brightness::Dark;
    // Text and icon name the theme a click leads to, not the one in force.
    m_themeSwitch->setText(dark ? QStringLiteral("Switch to light")
                                : QStringLiteral("Switch to dark"));
    m_themeSwitch->setIcon(
        themedIcon(dark ? QStringLiteral("sun") : QStringLiteral("moon"), &AppTokens::text));

    const auto& user = m_state.user();
    m_userName->setText(user ? user->name : QString());
    const QString code = user ? user->staffCode : QString();
    m_staffCode->setText(code);
    // Hidden when there is no code, so that no empty badge stands beside the name.
    m_staffCode->setVisible(!code.isEmpty());
    m_roleLabel->setText(roleLabel(roleOf(m_state)));
}

void AppShell::showSelectedScreen() {
    const NavItem* wanted =
        m_items.empty() ? nullptr : m_items[static_cast<std::size_t>(m_selected)];
    // Keeps the screen when its item has not changed, so a refresh does not throw away what the
    // user is doing there. m_screen is tested as well because with an empty menu both items are
    // null on the first run, and the page for that case must still be built.
    if (m_screen && wanted == m_shownItem)
        return;
    if (m_screen) {
        // Hidden at once because deleteLater() leaves it alive until the event loop runs, and it
        // would otherwise share the column with its successor.
        m_screen->hide();
        m_screen->deleteLater();
    }
    m_shownItem = wanted;
    if (wanted) {
        m_screen = wanted->builder(m_state);
    } else {
        auto* page = new NoScreensPage;
        connect(page, &NoScreensPage::signOutRequested, this, [this] { signOut(); });
        m_screen = page;
    }
    m_contentLayout->addWidget(m_screen, 1);
    m_screen->show();
}

void AppShell::dismissBanner() {
    // Recorded and not just hidden, since the next refresh() would show the banner again.
    m_dismissed = true;
    refresh();
}

// A plain slot for the timer; it starts the question and returns without waiting for the answer.
void AppShell::checkPresence() {
    askPresence();
}

QCoro::Task<> AppShell::askPresence() {
    const QPointer self{this};
    ApiClient* api = m_state.api();
    if (!api)
        co_return;
    try {
        const Json answer = co_await api->superAdminPresence();
        if (!self)
            co_return;
        const auto active = answer.find("superAdminActive");
        // Only a boolean true counts. A missing field, a null or a number such as 1 is read as no
        // super admin active.
        m_presenceActive = active != answer.end() && active->is_boolean() && active->get<bool>();
        // Runs before the signal, so a listener finds the banner already up to date.
        refresh();
        emit presenceChecked(m_presenceActive);
    } catch (const std::exception&) {
        // A failed check changes nothing; the next one asks again.
    }
}

void AppShell::setSigningOut(bool signingOut) {
    m_signOut->setEnabled(!signingOut);
    // The page for an empty menu has its own sign-out button; with any other screen the cast gives
    // null and only the sidebar's button changes.
    if (auto* page = qobject_cast<NoScreensPage*>(m_screen))
        page->signOutButton()->setEnabled(!signingOut);
}

// Reached from the sidebar and from the page for an empty menu. Both buttons are off while the
// logout runs, so it is not started twice.
QCoro::Task<> AppShell::signOut() {
    const QPointer self{this};
    setSigningOut(true);
    try {
        co_await m_state.logout();
    } catch (const std::exception&) {
        // Signing out locally does not depend on the service's answer.
    }
    // The shell may have been replaced during the logout; if it is still here, the buttons are
    // given back whether the call succeeded or threw.
    if (self)
        setSigningOut(false);
}

} // namespace brisklane

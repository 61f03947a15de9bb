/*
 * Signs a scripted user in, builds the application shell on that state, and checks the entries,
 * screens, user details and presence banner it shows. Apart from a few direct checks on
 * visibleItems and roleLabel, the tests go through ShellFixture, which scripts the service,
 * bootstraps and signs in an AppState, and then creates the shell. A test then clicks widgets
 * found by object name, or changes the scripted settings and refreshes the state, and reads the
 * outcome from the shell. Answers arrive through the event loop, so results that depend on them
 * are awaited with awaitTask or polled with the QTRY macros.
 */
#include "api/api_client.h"
#include "components/app_badge.h"
#include "core_await.h"
#include "screens/shell/app_shell.h"
#include "screens/shell/nav_items.h"
#include "screens/shell/nav_tile.h"
#include "screens/shell/no_screens_page.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/fake_service.h"

#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;
using namespace std::chrono_literals;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

// The profile is pasted into the JSON unescaped, so it must hold no quotes or backslashes. The
// tests pass plain words such as HOTEL.
std::string settingsAnswer(const QString& profile) {
    return R"({"settings":{"id":"s1","softwareName":"Lagoon Suites","businessProfile":")" +
           profile.toStdString() + R"("}})";
}

/// The service scripted for one signed-in user, a state signed in against it, and its shell.
struct ShellFixture {
    // The order of steps matters: the answers are scripted before bootstrap and login ask for
    // them, and the sign-in is complete before the shell is built, so role and settings are known
    // from the start. The default interval of one hour keeps repeated presence checks out of tests
    // that last seconds.
    ShellFixture(const QString& role, const QString& profile,
                 std::chrono::milliseconds presenceInterval = 1h,
                 const std::string& presenceAnswer = R"({"superAdminActive":false})") {
        fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
        fake.on(
            "POST", "/api/auth/login", 200,
            R"({"token":"t1","user":{"id":"u1","staffCode":"ST-0042","name":"Ada Obi","role":")" +
                role.toStdString() + R"(","email":"ada@example.com","tenantId":"t"}})");
        fake.on("POST", "/api/auth/logout", 200, "{}");
        fake.on("GET", "/api/auth/superadmin-presence", 200, presenceAnswer);
        setProfile(profile);
        state = std::make_unique<AppState>(std::make_shared<MemoryPreferencesStore>(),
                                           std::make_shared<MemoryCredentialStore>(),
                                           toQ(fake.baseUrl()));
        awaitTask(state->bootstrap());
        awaitTask(state->login("ada@example.com", "pw"));
        shell = std::make_unique<AppShell>(*state, presenceInterval);
        shell->resize(1100, 760);
        // A child widget counts as visible only once its window is shown, and the checks on the
        // banner, the badge and the sign-out page rely on that.
        shell->show();
    }

    // Presence checks still on their way would never resume once the client is gone.
    ~ShellFixture() {
        // The shell goes first, while the state and its client still exist. The wait then runs the
        // event loop until no reply object is left below the client, or ten seconds have passed.
        shell.reset();
        const bool settled = QTest::qWaitFor(
            [this] { return state->api()->findChildren<QNetworkReply*>().isEmpty(); }, 10000);
        // A timeout is reported without failing the test that is just ending.
        if (!settled)
            qWarning("presence checks were still running when the fixture ended");
    }

    // Changes the scripted answer and nothing else. A state that is already running takes up the
    // new profile when the test calls refreshSettings.
    void setProfile(const QString& profile) {
        fake.on("GET", "/api/settings", 200, settingsAnswer(profile));
    }

    int presenceChecks() const {
        int count = 0;
        // Counts what reached the service rather than what the shell believes it sent. Each
        // comparison adds 0 or 1.
        for (const RecordedRequest& request : fake.requests())
            count += request.path == "/api/auth/superadmin-presence";
        return count;
    }

    QString shownTitle() const {
        // A screen without this label gives an empty title, so the comparison fails with readable
        // text instead of following a null pointer. The shell must have a current screen, though.
        auto* title = shell->currentScreen()->findChild<QLabel*>("pageTitle");
        return title ? title->text() : QString();
    }

    // Tests call isVisible() straight on the result, so the banner has to exist even while it is
    // hidden.
    QWidget* banner() const { return shell->findChild<QWidget*>("presenceBanner"); }

    // Members are destroyed in reverse order, so the service outlives the state that talks to it,
    // and the state outlives the shell.
    FakeService fake;
    std::unique_ptr<AppState> state;
    std::unique_ptr<AppShell> shell;
};

// The order is that of the sidebar, and the index tests count on it. Rooms is at index 8 and
// Branding & settings at 12; without Rooms the latter moves to 11.
const QStringList everyEntry{"Sell",
                             "Products",
                             "Reports",
                             "Insights",
                             "Low stock",
                             "Vendors",
                             "Discounts",
                             "Attendance",
                             "Rooms",
                             "Activity log",
                             "Staff",
                             "Printers & drawer",
                             "Branding & settings"};

/// The page title of an entry's screen: the sell screen is titled "New sale", the printers
/// screen "Printers & cash drawer".
QString titleOf(const QString& entry) {
    if (entry == "Sell")
        return QStringLiteral("New sale");
    if (entry == "Printers & drawer")
        return QStringLiteral("Printers & cash drawer");
    return entry;
}

// The list is taken by value, so the shared constants keep all their entries.
QStringList without(QStringList list, const QString& entry) {
    list.removeAll(entry);
    return list;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class AppShellTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheEntriesOfRoleAndProfile_data();
    void showsTheEntriesOfRoleAndProfile();
    void entriesLimitedToAProfileNeedSettings();
    void aRoleWithoutEntriesGetsAPageToSignOut();
    void selectionIsAnIndexIntoTheVisibleEntries();
    void screensAreMadeWhenSelectedAndDroppedWhenLeft();
    void sidebarShowsTheUserAndSwitchesTheTheme();
    void adminsNeverAskForPresence();
    void otherRolesAskAtOnceAndThenOnTheInterval();
    void aClosedPresenceBannerStaysClosed();
    void onlyABooleanTrueShowsTheBanner();
};

// Rooms is the entry that follows the profile: the roles that have it under HOTEL are also listed
// with another profile, where the rest of their list is unchanged.
void AppShellTest::showsTheEntriesOfRoleAndProfile_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("label");

    // The full list less Discounts, Staff, Printers & drawer and Branding & settings, which leaves
    // 9 of the 13 entries in the same order.
    const QStringList supervisorHotel{"Sell",       "Products",  "Reports",
                                      "Insights",   "Low stock", "Vendors",
                                      "Attendance", "Rooms",     "Activity log"};
    QTest::newRow("super admin, hotel") << "SUPER_ADMIN"
                                        << "HOTEL" << everyEntry << "Super admin";
    QTest::newRow("super admin, retail")
        << "SUPER_ADMIN"
        << "RETAIL" << without(everyEntry, "Rooms") << "Super admin";
    QTest::newRow("admin, hotel") << "ADMIN"
                                  << "HOTEL" << everyEntry << "Admin";
    QTest::newRow("admin, pharmacy") << "ADMIN"
                                     << "PHARMACY" << without(everyEntry, "Rooms") << "Admin";
    QTest::newRow("supervisor, hotel") << "SUPERVISOR"
                                       << "HOTEL" << supervisorHotel << "Supervisor";
    QTest::newRow("supervisor, restaurant")
        << "SUPERVISOR"
        << "RESTAURANT" << without(supervisorHotel, "Rooms") << "Supervisor";
    QTest::newRow("data entry, hotel") << "DATA_ENTRY"
                                       << "HOTEL" << QStringList{"Products"} << "Data entry staff";
    QTest::newRow("front desk, retail")
        << "FRONT_DESK"
        << "RETAIL" << QStringList{"Sell", "Attendance"} << "Front desk clerk";
    QTest::newRow("front desk, hotel")
        << "FRONT_DESK"
        << "HOTEL" << QStringList{"Sell", "Attendance", "Rooms"} << "Front desk clerk";
}

void AppShellTest::showsTheEntriesOfRoleAndProfile() {
    QFETCH(QString, role);
    QFETCH(QString, profile);
    QFETCH(QStringList, entries);
    QFETCH(QString, label);
    ShellFixture f(role, profile);

    QCOMPARE(f.shell->visibleLabels(), entries);
    QStringList tiles;
    // The tiles are compared as a list, so a tile that is missing, extra or out of order fails the
    // test, even when visibleLabels is right.
    for (auto* tile : f.shell->findChildren<NavTile*>())
        tiles << tile->text();
    QCOMPARE(tiles, entries);
    // Every role starts on its first entry (a data entry clerk on Products).
    QCOMPARE(f.shell->selectedIndex(), 0);
    QCOMPARE(f.shownTitle(), titleOf(entries.first()));
    QCOMPARE(f.shell->findChild<QLabel*>("roleLabel")->text(), label);
}

void AppShellTest::entriesLimitedToAProfileNeedSettings() {
    // Without a profile Rooms is left out: FRONT_DESK gets 2 entries rather than the 3 it has
    // under HOTEL, and SUPER_ADMIN 12 rather than 13.
    QVERIFY(visibleItems("FRONT_DESK", std::nullopt).size() == 2);
    QCOMPARE(visibleItems("SUPER_ADMIN", std::nullopt).size(), std::size_t(12));
    // A role without a label of its own is shown by its raw name.
    QCOMPARE(roleLabel("AUDITOR"), QString("AUDITOR"));
}

void AppShellTest::aRoleWithoutEntriesGetsAPageToSignOut() {
    ShellFixture f("AUDITOR", "RETAIL");
    QVERIFY(f.shell->visibleLabels().isEmpty());
    QCOMPARE(f.shell->findChild<QLabel*>("roleLabel")->text(), QString("AUDITOR"));
    // The cast gives null for any other kind of screen, and the check below it leaves the test
    // before the page is used.
    auto* page = qobject_cast<NoScreensPage*>(f.shell->currentScreen());
    QVERIFY(page);
    QVERIFY(page->isVisible());

    QTest::mouseClick(page->signOutButton(), Qt::LeftButton);
    QTRY_VERIFY(!f.state->user());
}

void AppShellTest::selectionIsAnIndexIntoTheVisibleEntries() {
    // Leaving the hotel profile from its last entry puts the index past the end: back to Sell.
    {
        ShellFixture f("ADMIN", "HOTEL");
        // With 13 entries under HOTEL, 12 is the last valid index. RETAIL drops Rooms and leaves
        // indexes 0 to 11, so the selection cannot stay.
        f.shell->select(12);
        // An admin's settings screen is titled "Settings".
        QCOMPARE(f.shownTitle(), QString("Settings"));
        f.setProfile("RETAIL");
        awaitTask(f.state->refreshSettings());
        QCOMPARE(f.shell->visibleLabels().size(), 12);
        QCOMPARE(f.shell->selectedIndex(), 0);
        QCOMPARE(f.shownTitle(), titleOf("Sell"));
        QVERIFY(f.shell->findChild<NavTile*>("nav:Sell")->isChecked());
    }
    // Entering the hotel profile keeps index 11, which now names another entry.
    {
        ShellFixture f("ADMIN", "RETAIL");
        QTest::mouseClick(f.shell->findChild<NavTile*>("nav:Branding & settings"), Qt::LeftButton);
        // The selection is kept by index, not by label. Under RETAIL index 11 is Branding &
        // settings; HOTEL inserts Rooms at 8, which pushes that entry to 12 and Printers & drawer
        // to 11.
        QCOMPARE(f.shell->selectedIndex(), 11);
        f.setProfile("HOTEL");
        awaitTask(f.state->refreshSettings());
        QCOMPARE(f.shell->selectedIndex(), 11);
        QCOMPARE(f.shownTitle(), titleOf("Printers & drawer"));
        QVERIFY(f.shell->findChild<NavTile*>("nav:Printers & drawer")->isChecked());
        QVERIFY(!f.shell->findChild<NavTile*>("nav:Branding & settings")->isChecked());
    }
}

void AppShellTest::screensAreMadeWhenSelectedAndDroppedWhenLeft() {
    ShellFixture f("SUPERVISOR", "RETAIL");
    // A QPointer turns null when its widget is destroyed, which is how the test sees that a screen
    // was dropped.
    const QPointer<QWidget> sell = f.shell->currentScreen();
    QTest::mouseClick(f.shell->findChild<NavTile*>("nav:Reports"), Qt::LeftButton);
    QCOMPARE(f.shownTitle(), QString("Reports"));
    // Polled, because the old screen may be destroyed in a later turn of the event loop rather
    // than during the click.
    QTRY_VERIFY(sell.isNull());

    // A notification that changes nothing keeps the shown screen.
    const QPointer<QWidget> reports = f.shell->currentScreen();
    // The scripted answer is still the same, so the refresh brings identical settings. Rebuilding
    // the screen here would discard whatever the user had entered on it.
    awaitTask(f.state->refreshSettings());
    QCOMPARE(f.shell->currentScreen(), reports.data());

    QTest::mouseClick(f.shell->findChild<NavTile*>("nav:Sell"), Qt::LeftButton);
    QCOMPARE(f.shownTitle(), titleOf("Sell"));
    QVERIFY(f.shell->currentScreen() != sell.data());
    QTRY_VERIFY(reports.isNull());
}

void AppShellTest::sidebarShowsTheUserAndSwitchesTheTheme() {
    ShellFixture f("SUPERVISOR", "RETAIL");
    QCOMPARE(f.shell->findChild<QLabel*>("businessName")->text(), QString("Lagoon Suites"));
    QCOMPARE(f.shell->findChild<QLabel*>("userName")->text(), QString("Ada Obi"));
    auto* badge = f.shell->findChild<AppBadge*>("staffCodeBadge");
    QCOMPARE(badge->text(), QString("ST-0042"));
    QVERIFY(badge->isVisible());

    auto* themeSwitch = f.shell->findChild<QPushButton*>("themeSwitch");
    // The scripted settings name no theme, so the shell starts light. The button names the theme a
    // click leads to, not the current one.
    QCOMPARE(themeSwitch->text(), QString("Switch to dark"));
    QTest::mouseClick(themeSwitch, Qt::LeftButton);
    QCOMPARE(f.state->themeOverride(), std::optional<QString>("dark"));
    QCOMPARE(themeSwitch->text(), QString("Switch to light"));
    QTest::mouseClick(themeSwitch, Qt::LeftButton);
    // The second click stores "light" as an override; it does not clear the override.
    QCOMPARE(f.state->themeOverride(), std::optional<QString>("light"));
    QCOMPARE(themeSwitch->text(), QString("Switch to dark"));

    QTest::mouseClick(f.shell->findChild<QPushButton*>("signOutButton"), Qt::LeftButton);
    QTRY_VERIFY(!f.state->user());
}

void AppShellTest::adminsNeverAskForPresence() {
    for (const QString role : {"ADMIN", "SUPER_ADMIN"}) {
        // The service would answer true, so a check that did run would show in the request count
        // and could open the banner.
        ShellFixture f(role, "RETAIL", 20ms, R"({"superAdminActive":true})");
        // Long enough for several checks at this interval, had any been started.
        QTest::qWait(200);
        QCOMPARE(f.presenceChecks(), 0);
        QVERIFY(!f.banner()->isVisible());
    }
}

void AppShellTest::otherRolesAskAtOnceAndThenOnTheInterval() {
    for (const QString role : {"SUPERVISOR", "DATA_ENTRY", "FRONT_DESK", "AUDITOR"}) {
        // An hour between checks means that the one request seen here is the check made at the
        // start. AUDITOR is included because a role without entries asks as well.
        ShellFixture once(role, "RETAIL", 1h);
        QTRY_COMPARE(once.presenceChecks(), 1);
    }
    ShellFixture f("SUPERVISOR", "RETAIL", 30ms);
    // Three requests are the first check and two repeats. The test asks for at least three, since
    // more may arrive between two polls.
    QTRY_VERIFY(f.presenceChecks() >= 3);
}

void AppShellTest::aClosedPresenceBannerStaysClosed() {
    ShellFixture f("SUPERVISOR", "RETAIL", 30ms, R"({"superAdminActive":true})");
    QTRY_VERIFY(f.banner()->isVisible());
    QVERIFY(f.shell->isPresenceBannerDue());

    QTest::mouseClick(f.shell->findChild<QToolButton*>("presenceBannerClose"), Qt::LeftButton);
    QVERIFY(!f.banner()->isVisible());
    const int checksAtClose = f.presenceChecks();
    // The service goes on answering true, so these further checks give the banner a chance to
    // reopen.
    QTRY_VERIFY(f.presenceChecks() >= checksAtClose + 2);
    QVERIFY(!f.banner()->isVisible());
    QVERIFY(!f.shell->isPresenceBannerDue());
}

void AppShellTest::onlyABooleanTrueShowsTheBanner() {
    const std::pair<std::string, bool> answers[] = {{R"({"superAdminActive":true})", true},
                                                    {R"({"superAdminActive":"true"})", false},
                                                    {R"({"superAdminActive":1})", false},
                                                    {R"({})", false}};
    for (const auto& [answer, shown] : answers) {
        ShellFixture f("FRONT_DESK", "RETAIL", 1h, answer);
        // The spy can be attached after the shell is built because the answer needs the event
        // loop, which next runs in the wait below.
        QSignalSpy checked(f.shell.get(), &AppShell::presenceChecked);
        QTRY_COMPARE(checked.count(), 1);
        QCOMPARE(checked.first().first().toBool(), shown);
        // The rows have no names here, so a failure prints the answer that caused it.
        QVERIFY2(f.banner()->isVisible() == shown, answer.c_str());
    }
}

// Supplies the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(AppShellTest)
#include "test_app_shell.moc"

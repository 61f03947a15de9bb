/*
 * Runs the main window against a service and checks which screen it shows at each stage: splash,
 * sign-in, first-run setup and shell. Each window test builds an AppState on in-memory stores,
 * hands BrisklaneApp that state with a start-up coroutine, and then drives it through widgets or
 * through app.state(). Most use a FakeService with canned replies; the setup test talks to a
 * TestServer. Screen changes that depend on replies arrive through the event loop, so they are
 * polled with the QTRY macros. The placement table needs no window and checks windowPlacement by
 * its numbers.
 */
#include "core_await.h"
#include "root/brisklane_app.h"
#include "root/splash_screen.h"
#include "root/theme_fader.h"
#include "root/window_placement.h"
#include "screens/login/login_screen.h"
#include "screens/sell/sell_screen.h"
#include "screens/setup/first_run_setup_screen.h"
#include "screens/shell/app_shell.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/fake_service.h"
#include "support/test_server.h"
#include "theme/app_theme.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <qcoro/qcorosignal.h>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

// Both stores live in memory and are new on each call, so a login or theme choice made in one test
// cannot reach the next.
std::unique_ptr<AppState> freshState(const std::string& baseUrl) {
    return std::make_unique<AppState>(std::make_shared<MemoryPreferencesStore>(),
                                      std::make_shared<MemoryCredentialStore>(), toQ(baseUrl));
}

/// Holds start-up until the test opens it.
class Gate : public QObject {
    Q_OBJECT
public:
    bool isOpen() const { return m_open; }
    // The flag is set before the signal, so a listener that resumes inside the emit already sees
    // the gate as open.
    void open() {
        m_open = true;
        emit opened();
    }
signals:
    void opened();

private:
    bool m_open = false;
};

// Looks at the flag before waiting, because a signal emitted before the wait began would be missed
// and start-up would hang. The gate is held by pointer and must outlive the task.
QCoro::Task<> startAfter(Gate* gate, AppState& state) {
    if (!gate->isOpen())
        co_await qCoro(gate, &Gate::opened);
    co_await state.bootstrap();
}

// The co_return after the throw is what makes this a coroutine. Without it the exception would
// leave the call itself; with it the exception is kept in the task and reaches whoever awaits it.
QCoro::Task<> failingStartup(AppState&) {
    throw std::runtime_error("no application-support folder");
    co_return;
}

// Needs no setup, so start-up ends at sign-in. The shop name and palette differ from the
// signed-out title and the emerald palette, which lets a test see when the settings are applied
// and when they are dropped.
void fakeSignedOutService(FakeService& fake) {
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
    fake.on(
        "POST", "/api/auth/login", 200,
        R"({"token":"t1","user":{"id":"u1","name":"Ada","role":"ADMIN","email":"a@b.c","tenantId":"t"}})");
    fake.on(
        "GET", "/api/settings", 200,
        R"({"settings":{"id":"s1","softwareName":"Indigo Mart","accentPalette":"slate-indigo"}})");
    fake.on("POST", "/api/auth/logout", 200, "{}");
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class RootTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheSplashUntilStartupFinishes();
    void aFailedStartupStillLeadsToSignIn();
    void setupOnTheRealServiceLandsInTheShellAsSuperAdmin();
    void titleAndThemeFollowTheState();
    void theWindowOpensWithinTheScreen_data();
    void theWindowOpensWithinTheScreen();
    void onASmallScreenTheRealWindowOpensMaximised();
};

void RootTest::showsTheSplashUntilStartupFinishes() {
    FakeService fake;
    fakeSignedOutService(fake);
    // Declared before the app, so it is destroyed after it; the start-up lambda and its task keep
    // a reference to the gate.
    Gate gate;
    BrisklaneApp app(freshState(fake.baseUrl()),
                     [&gate](AppState& state) { return startAfter(&gate, state); });
    QCOMPARE(app.currentScreen(), FirstScreen::Splash);
    app.show();
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QVERIFY(qobject_cast<SplashScreen*>(app.screen()));
    QVERIFY(app.screen()->isVisible());
    QCOMPARE(app.windowTitle(), QString("Brisklane"));
    QVERIFY(!app.startupFinished());

    // Until here start-up could not finish, so the splash checks above do not depend on timing.
    // What follows needs the event loop for the service's replies, hence the polling.
    gate.open();
    QTRY_VERIFY(app.startupFinished());
    QCOMPARE(app.currentScreen(), FirstScreen::Login);
    QVERIFY(qobject_cast<LoginScreen*>(app.screen()));
    QVERIFY(app.screen()->isVisible());
}

// The fake gets no replies because failingStartup throws without touching the state. The window
// must catch that, count start-up as finished and offer sign-in rather than stay on the splash.
void RootTest::aFailedStartupStillLeadsToSignIn() {
    FakeService fake;
    BrisklaneApp app(freshState(fake.baseUrl()), failingStartup);
    app.show();
    QTRY_VERIFY(app.startupFinished());
    QCOMPARE(app.currentScreen(), FirstScreen::Login);
    QVERIFY(qobject_cast<LoginScreen*>(app.screen()));
}

void RootTest::setupOnTheRealServiceLandsInTheShellAsSuperAdmin() {
    TestServer server;
    BrisklaneApp app(freshState(server.baseUrl()),
                     [](AppState& state) { return state.bootstrap(); });
    app.resize(1200, 800);
    app.show();
    QTRY_COMPARE(app.currentScreen(), FirstScreen::Setup);
    auto* setup = qobject_cast<FirstRunSetupScreen*>(app.screen());
    QVERIFY(setup);

    auto* profile = setup->findChild<QComboBox*>("profileChoice");
    // The profile is chosen by its stored value, not by its text or position, so relabelling or
    // reordering the choices does not break the test.
    profile->setCurrentIndex(profile->findData("HOTEL"));
    QTest::keyClicks(setup->findChild<QLineEdit*>("businessNameInput"), "Lagoon Suites");
    QTest::keyClicks(setup->findChild<QLineEdit*>("ownerNameInput"), "Ada Obi");
    QTest::keyClicks(setup->findChild<QLineEdit*>("emailInput"), "ada@example.com");
    QTest::keyClicks(setup->findChild<QLineEdit*>("passwordInput"), "secret-pass");
    QTest::keyClicks(setup->findChild<QLineEdit*>("confirmPasswordInput"), "secret-pass");
    QTest::mouseClick(setup->findChild<QPushButton*>("createStoreButton"), Qt::LeftButton);

    QTRY_COMPARE(app.currentScreen(), FirstScreen::Shell);
    auto* shell = qobject_cast<AppShell*>(app.screen());
    QVERIFY(shell);
    QCOMPARE(app.state().user()->role, QString("SUPER_ADMIN"));
    QVERIFY(shell->visibleLabels().contains("Rooms"));
    // The number of entries visible to this role with this profile; it changes whenever an entry
    // is added to or removed from that set.
    QCOMPARE(shell->visibleLabels().size(), 13);
    QCOMPARE(app.windowTitle(), app.state().settings()->softwareName);
    // The first entry, Sell, loads its lists; a request left waiting at the end would leak.
    auto* sell = qobject_cast<SellScreen*>(shell->currentScreen());
    QVERIFY(sell);
    QTRY_VERIFY(!sell->session().isLoading());

    // Signing out replaces the shell, and the raw shell pointer dangles once it is deleted. The
    // QPointer turns null at that moment, which shows that the old screen is released and not just
    // hidden.
    const QPointer<QWidget> shown = app.screen();
    QTest::mouseClick(shell->findChild<QPushButton*>("signOutButton"), Qt::LeftButton);
    QTRY_COMPARE(app.currentScreen(), FirstScreen::Login);
    QTRY_VERIFY(shown.isNull());
    QCOMPARE(app.windowTitle(), QString("Brisklane"));
}

void RootTest::titleAndThemeFollowTheState() {
    FakeService fake;
    fakeSignedOutService(fake);
    BrisklaneApp app(freshState(fake.baseUrl()), [](AppState& state) { return state.bootstrap(); });
    app.show();
    QTRY_COMPARE(app.currentScreen(), FirstScreen::Login);
    QCOMPARE(tokensOf(), paletteTokens("emerald", Brightness::Light));
    // Compared with the current screen after the theme change: the same pointer means the page was
    // restyled in place, not rebuilt.
    const QPointer<QWidget> login = app.screen();

    // Changing the theme keeps the sign-in page and what was typed.
    auto* email = login->findChild<QLineEdit*>("emailInput");
    QTest::keyClicks(email, "typed@example.com");
    app.state().setThemeOverride("dark");
    QCOMPARE(tokensOf(), paletteTokens("emerald", Brightness::Dark));
    // The change fades over a picture of the old look, which then removes itself.
    QVERIFY(app.findChild<ThemeFader*>());
    QTRY_VERIFY(!app.findChild<ThemeFader*>());
    QCOMPARE(app.screen(), login.data());
    QCOMPARE(email->text(), QString("typed@example.com"));

    // There is no polling after awaitTask here, so the screen, title and palette must have changed
    // by the time the login task completes. The dark override chosen before sign-in stays and
    // combines with the shop's own palette.
    awaitTask(app.state().login("a@b.c", "pw"));
    QCOMPARE(app.currentScreen(), FirstScreen::Shell);
    QCOMPARE(app.windowTitle(), QString("Indigo Mart"));
    QCOMPARE(tokensOf(), paletteTokens("slate-indigo", Brightness::Dark));

    app.state().setThemeOverride("light");
    QCOMPARE(tokensOf(), paletteTokens("slate-indigo", Brightness::Light));

    // Signing out takes away the shop's name and palette, so the title and emerald return, still
    // in light.
    awaitTask(app.state().logout());
    QCOMPARE(app.currentScreen(), FirstScreen::Login);
    QCOMPARE(app.windowTitle(), QString("Brisklane"));
    QCOMPARE(tokensOf(), paletteTokens("emerald", Brightness::Light));
}

void RootTest::theWindowOpensWithinTheScreen_data() {
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    // A null rectangle stands for maximised in this table. The window's natural size is 1280x800,
    // and a row expects this value when that size, with some height to spare, does not fit.
    const QRect maximised;
    // Small shops' laptops: the natural size would leave the bottom of the window off screen.
    QTest::newRow("1366x768") << QRect(0, 0, 1366, 768) << maximised;
    QTest::newRow("1280x720") << QRect(0, 0, 1280, 720) << maximised;
    QTest::newRow("1280x800, no room for the title bar") << QRect(0, 0, 1280, 800) << maximised;
    QTest::newRow("narrower than the window") << QRect(0, 0, 1024, 1200) << maximised;
    // Centred across and 20 below the exact middle: (1920 - 1280) / 2 = 320 and (1080 - 800) / 2 +
    // 20 = 160.
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QRect(320, 160, 1280, 800);
    // The offset of the available area counts too: the top is 40 + (860 - 800) / 2 + 20 = 90.
    QTest::newRow("a panel on top") << QRect(0, 40, 1440, 860) << QRect(80, 90, 1280, 800);
    // The left edge starts from the second screen's own origin: 1920 + (2560 - 1280) / 2 = 2560.
    QTest::newRow("second screen") << QRect(1920, 0, 2560, 1440) << QRect(2560, 340, 1280, 800);
}

void RootTest::theWindowOpensWithinTheScreen() {
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    // An empty answer from windowPlacement becomes the null rectangle used for maximised above.
    QCOMPARE(windowPlacement(naturalWindowSize, available).value_or(QRect()), placed);
}

void RootTest::onASmallScreenTheRealWindowOpensMaximised() {
    FakeService fake;
    fakeSignedOutService(fake);
    BrisklaneApp app(freshState(fake.baseUrl()), [](AppState& state) { return state.bootstrap(); });
    // The offscreen platform's screen is 800x600.
    showWithinScreen(app);
    QVERIFY(QTest::qWaitForWindowExposed(&app));
    QVERIFY(app.isMaximized());
    // The QWidget prefix is needed because the app's own screen() returns the page being shown,
    // not the display.
    QVERIFY(app.QWidget::screen()->availableGeometry().contains(app.geometry()));
    QTRY_COMPARE(app.currentScreen(), FirstScreen::Login);
}

QTEST_MAIN(RootTest)
#include "test_root.moc"

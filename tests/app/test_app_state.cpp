/*
 * Checks how AppState starts up, restores or refuses a sign-in, completes setup, signs out and
 * picks a brightness, along with the choice of the first screen and the keychain store. Tests of
 * the state seed a Fixture's in-memory stores, script the service, run bootstrap, and then compare
 * the state, the stores and the client's token. The stores are shared, so handing them to a second
 * AppState acts as a restart. The changed signal is counted from the fixture's construction, so
 * each expected count includes the earlier steps of its test.
 */
#include "api/api_client.h"
#include "api/api_exception.h"
#include "core_await.h"
#include "models/record_type_error.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/first_screen.h"
#include "state/preferences_store.h"
#include "support/fake_service.h"
#include "support/test_server.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

// Must match the key AppState uses; otherwise a seeded sign-in would go unnoticed and the checks
// for a removed token would prove nothing.
const QString tokenKey = "corvel_token";
// Holds a complete user but no token. That suits the "me" request, and it also serves below as a
// sign-in answer with its token missing.
const char* validUser =
    R"({"user":{"id":"u1","staffCode":"ST-1","name":"Ada","role":"ADMIN","email":"a@b.c","tenantId":"t1"}})";

/// A state on fresh in-memory stores.
struct Fixture {
    // Members are initialised in the order they are declared: the two stores, the state that
    // shares them, then the spy on that state. Declaring the state above the stores would hand it
    // pointers that are not constructed yet. The spy is connected before any test calls bootstrap,
    // so the first notification is counted.
    explicit Fixture(const std::string& baseUrl)
        : state(preferences, credentials, toQ(baseUrl))
        , changes(&state, &AppState::changed) {}

    std::shared_ptr<MemoryPreferencesStore> preferences =
        std::make_shared<MemoryPreferencesStore>();
    std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
    AppState state;
    QSignalSpy changes;
};

} // namespace

// Lets the enum be a column type in a test table. The macro has to stand outside any namespace and
// before the type is used that way.
Q_DECLARE_METATYPE(FirstScreen)

class AppStateTest : public QObject {
    Q_OBJECT

private slots:
    void firstScreenFollowsStartupUserAndSetup_data();
    void firstScreenFollowsStartupUserAndSetup();
    void firstStartWritesATerminalIdThatEveryRequestCarries();
    void needsSetupOnlyForTheBooleanTrue_data();
    void needsSetupOnlyForTheBooleanTrue();
    void aStoredSignInThatFailsIsForgotten_data();
    void aStoredSignInThatFailsIsForgotten();
    void brightnessPrefersTheOverrideThenTheSettings_data();
    void brightnessPrefersTheOverrideThenTheSettings();
    void aBrokenSignInAnswerSignsNobodyIn();
    void setupSignInAndOutAgainstTheRealService();
    void callsBeforeBootstrapFailClearly();
    void keychainStoreKeepsAndForgetsASecret();
};

// The rows fix the precedence by leaving later conditions true: "starting" is signed in and needs
// setup yet gives Splash, and "signed in" still needs setup yet gives Shell.
void AppStateTest::firstScreenFollowsStartupUserAndSetup_data() {
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("needsSetup");
    QTest::addColumn<FirstScreen>("expected");
    QTest::newRow("starting") << false << true << true << FirstScreen::Splash;
    QTest::newRow("signed in") << true << true << true << FirstScreen::Shell;
    QTest::newRow("setup") << true << false << true << FirstScreen::Setup;
    QTest::newRow("signed out") << true << false << false << FirstScreen::Login;
}

void AppStateTest::firstScreenFollowsStartupUserAndSetup() {
    QFETCH(bool, finished);
    QFETCH(bool, signedIn);
    QFETCH(bool, needsSetup);
    QFETCH(FirstScreen, expected);
    QCOMPARE(chooseFirstScreen(finished, signedIn, needsSetup), expected);
}

void AppStateTest::firstStartWritesATerminalIdThatEveryRequestCarries() {
    FakeService fake;
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
    Fixture first(fake.baseUrl());
    // There is no client until bootstrap has run, so tests use api() only afterwards.
    QVERIFY(first.state.api() == nullptr);

    awaitTask(first.state.bootstrap());
    const QString id = first.state.terminalId();
    // Six digits without a leading zero, so the range is till-100000 to till-999999.
    QVERIFY2(QRegularExpression("^till-[1-9][0-9]{5}$").match(id).hasMatch(), qPrintable(id));
    QCOMPARE(first.preferences->value("corvel_terminal_id"), std::optional(id));
    // The id already goes out with a request made during bootstrap itself, so it must be settled
    // before the first call.
    QCOMPARE(toQ(fake.lastRequest().header("x-terminal-id")), id);
    QCOMPARE(first.changes.count(), 1);

    // A second state on the same stores stands for the next start. It has to read the saved id
    // back instead of drawing a new one.
    AppState second(first.preferences, first.credentials, toQ(fake.baseUrl()));
    awaitTask(second.bootstrap());
    QCOMPARE(second.terminalId(), id);
    QCOMPARE(toQ(fake.lastRequest().header("x-terminal-id")), id);
}

void AppStateTest::needsSetupOnlyForTheBooleanTrue_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("expected");
    QTest::newRow("true") << 200 << QByteArray(R"({"needsSetup":true})") << true;
    QTest::newRow("false") << 200 << QByteArray(R"({"needsSetup":false})") << false;
    // Text and numbers that would pass for true in a looser reading count as false, as does a
    // missing field.
    QTest::newRow("text true") << 200 << QByteArray(R"({"needsSetup":"true"})") << false;
    QTest::newRow("one") << 200 << QByteArray(R"({"needsSetup":1})") << false;
    QTest::newRow("missing") << 200 << QByteArray("{}") << false;
    // A refused status request must not stop the start: bootstrap still completes, notifies once
    // and leaves needsSetup false.
    QTest::newRow("refused") << 503 << QByteArray(R"({"error":"down"})") << false;
}

void AppStateTest::needsSetupOnlyForTheBooleanTrue() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, expected);
    FakeService fake;
    fake.on("GET", "/api/setup/status", status, answer.toStdString());
    Fixture f(fake.baseUrl());
    awaitTask(f.state.bootstrap());
    QCOMPARE(f.state.needsSetup(), expected);
    QCOMPARE(f.changes.count(), 1);
}

// The restore breaks at a different point in each row: the service refuses the token, the user
// record lacks its tenant, or the settings are refused after a valid user was read. The last row
// shows that a partly finished restore is undone.
void AppStateTest::aStoredSignInThatFailsIsForgotten_data() {
    QTest::addColumn<int>("meStatus");
    QTest::addColumn<QByteArray>("meAnswer");
    QTest::addColumn<int>("settingsStatus");
    QTest::newRow("token refused") << 401 << QByteArray(R"({"error":"Session expired."})") << 200;
    QTest::newRow("user without tenant")
        << 200 << QByteArray(R"({"user":{"id":"u1","name":"Ada","role":"ADMIN","email":"a@b.c"}})")
        << 200;
    QTest::newRow("settings refused after me") << 200 << QByteArray(validUser) << 403;
}

void AppStateTest::aStoredSignInThatFailsIsForgotten() {
    QFETCH(int, meStatus);
    QFETCH(QByteArray, meAnswer);
    QFETCH(int, settingsStatus);
    FakeService fake;
    fake.on("GET", "/api/auth/me", meStatus, meAnswer.toStdString());
    fake.on("GET", "/api/settings", settingsStatus, R"({"settings":{"id":"s1"}})");
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
    Fixture f(fake.baseUrl());
    // Written before bootstrap, which is when the state looks for a stored sign-in.
    awaitTask(f.credentials->write(tokenKey, "stale"));

    awaitTask(f.state.bootstrap());
    QCOMPARE(f.state.user(), std::nullopt);
    QCOMPARE(f.credentials->stored(tokenKey), std::nullopt);
    // The client's copy has to go as well as the stored one, or later requests would still carry
    // the stale token.
    QCOMPARE(f.state.api()->token(), std::nullopt);
    // The setup question comes last, so a failed restore does not keep bootstrap from asking it.
    QCOMPARE(fake.lastRequest().path, std::string("/api/setup/status"));
    QCOMPARE(f.changes.count(), 1);
}

void AppStateTest::brightnessPrefersTheOverrideThenTheSettings_data() {
    QTest::addColumn<QString>("override");
    QTest::addColumn<QString>("themeMode"); // "" for no settings at all
    QTest::addColumn<Brightness>("expected");
    QTest::newRow("nothing") << ""
                             << "" << Brightness::Light;
    QTest::newRow("settings dark") << ""
                                   << "dark" << Brightness::Dark;
    // The match is exact: "Dark" with a capital is not "dark" and gives Light.
    QTest::newRow("settings other") << ""
                                    << "Dark" << Brightness::Light;
    QTest::newRow("override wins dark") << "dark"
                                        << "light" << Brightness::Dark;
    QTest::newRow("override wins light") << "light"
                                         << "dark" << Brightness::Light;
}

void AppStateTest::brightnessPrefersTheOverrideThenTheSettings() {
    QFETCH(QString, override);
    QFETCH(QString, themeMode);
    QFETCH(Brightness, expected);
    FakeService fake;
    fake.on("GET", "/api/auth/me", 200, validUser);
    fake.on("GET", "/api/settings", 200,
            R"({"settings":{"id":"s1","themeMode":")" + themeMode.toStdString() + R"("}})");
    Fixture f(fake.baseUrl());
    // An empty text means no override, so nothing is stored and the state finds no value, rather
    // than an empty one.
    if (!override.isEmpty())
        f.preferences->setValue("corvel_theme_override", override);
    // The token decides whether settings are loaded. Without it there is no sign-in to restore, so
    // settings() stays empty even though the service would answer.
    if (!themeMode.isEmpty())
        awaitTask(f.credentials->write(tokenKey, "t"));

    awaitTask(f.state.bootstrap());
    QCOMPARE(f.state.settings().has_value(), !themeMode.isEmpty());
    QCOMPARE(f.state.brightness(), expected);

    f.state.setThemeOverride("dark");
    QCOMPARE(f.state.brightness(), Brightness::Dark);
    QCOMPARE(f.preferences->value("corvel_theme_override"), std::optional<QString>("dark"));
    // One notification from bootstrap and one from setThemeOverride. The row that starts with
    // "dark" also reaches 2, so setting the same value again still notifies.
    QCOMPARE(f.changes.count(), 2);
}

void AppStateTest::aBrokenSignInAnswerSignsNobodyIn() {
    FakeService fake;
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
    fake.on("GET", "/api/settings", 200, R"({"settings":{"id":"s1"}})");
    Fixture f(fake.baseUrl());
    awaitTask(f.state.bootstrap());

    // The two answers each lack one part: this one has a token but a user without a tenant, the
    // next a full user without a token.
    const std::string noTenant =
        R"({"token":"t1","user":{"id":"u1","name":"Ada","role":"ADMIN","email":"a@b.c"}})";
    const std::string noToken = validUser;
    for (const std::string& answer : {noTenant, noToken}) {
        fake.on("POST", "/api/auth/login", 200, answer);
        const auto error = awaitError<RecordTypeError>(f.state.login("a@b.c", "pw"));
        QVERIFY2(error, answer.c_str());
        QCOMPARE(f.state.user(), std::nullopt);
        // The first answer does carry a token, so this check and the next show that it is not kept
        // when the user record is unusable.
        QCOMPARE(f.state.api()->token(), std::nullopt);
        QCOMPARE(f.credentials->stored(tokenKey), std::nullopt);
    }
    // Still the one notification from bootstrap; neither failed sign-in adds another.
    QCOMPARE(f.changes.count(), 1);
}

void AppStateTest::setupSignInAndOutAgainstTheRealService() {
    TestServer server;
    Fixture f(server.baseUrl());
    // The service did not issue this token, so bootstrap has to find out by asking and then drop
    // it.
    awaitTask(f.credentials->write(tokenKey, "not-a-token"));

    awaitTask(f.state.bootstrap());
    QCOMPARE(f.credentials->stored(tokenKey), std::nullopt);
    QCOMPARE(f.state.user(), std::nullopt);
    QVERIFY(f.state.needsSetup());
    QCOMPARE(f.changes.count(), 1);

    const QString email = "owner@example.com";
    const QString password = "Till-owner-2026";
    // Setup also signs the new owner in: user, settings and stored token are there without a call
    // to login, and it all comes as one notification.
    awaitTask(f.state.completeSetup("Mama Put", "RESTAURANT", "Ada Obi", email, password));
    QVERIFY(!f.state.needsSetup());
    QVERIFY(f.state.user());
    QCOMPARE(f.state.user()->name, QString("Ada Obi"));
    QCOMPARE(f.state.user()->role, QString("SUPER_ADMIN"));
    QVERIFY(f.state.settings());
    QCOMPARE(f.state.settings()->businessProfile, QString("RESTAURANT"));
    QVERIFY(f.credentials->stored(tokenKey));
    QCOMPARE(f.credentials->stored(tokenKey), f.state.api()->token());
    QCOMPARE(f.changes.count(), 2);

    awaitTask(f.state.logout());
    QCOMPARE(f.state.user(), std::nullopt);
    QCOMPARE(f.state.settings(), std::nullopt);
    QCOMPARE(f.credentials->stored(tokenKey), std::nullopt);
    QCOMPARE(f.changes.count(), 3);

    // A wrong password reaches the caller as an ApiException with the service's status and text.
    // The state does not change, so the count stays at 3.
    const auto refused = awaitError<ApiException>(f.state.login(email, "wrong password"));
    QVERIFY(refused);
    QCOMPARE(refused->statusCode(), std::optional<int>(401));
    QVERIFY(!refused->message().isEmpty());
    QCOMPARE(f.changes.count(), 3);

    awaitTask(f.state.login(email, password));
    QVERIFY(f.credentials->stored(tokenKey));
    QCOMPARE(f.changes.count(), 4);

    // The next start restores the sign-in with the same till identity.
    AppState next(f.preferences, f.credentials, toQ(server.baseUrl()));
    awaitTask(next.bootstrap());
    QVERIFY(next.user());
    QCOMPARE(next.user()->id, f.state.user()->id);
    QCOMPARE(next.terminalId(), f.state.terminalId());
    QVERIFY(next.settings());
    QVERIFY(!next.needsSetup());
}

void AppStateTest::callsBeforeBootstrapFailClearly() {
    Fixture f("http://127.0.0.1:1");
    // Without a client the call fails before any HTTP answer exists, hence an error with a message
    // but no status code.
    const auto error = awaitError<ApiException>(f.state.login("a@b.c", "pw"));
    QVERIFY(error);
    QCOMPARE(error->statusCode(), std::nullopt);
    QVERIFY(!error->message().isEmpty());

    // Signing out needs no client: it completes and notifies. The failed login added nothing, so
    // the count is 1.
    awaitTask(f.state.logout());
    QCOMPARE(f.state.user(), std::nullopt);
    QCOMPARE(f.changes.count(), 1);
}

void AppStateTest::keychainStoreKeepsAndForgetsASecret() {
    KeychainCredentialStore store("Brisklane tests");
    // The process id gives each running test process a key of its own, so parallel runs do not
    // overwrite each other's secret.
    const QString key = "corvel_token_" + QString::number(QCoreApplication::applicationPid());
    // A write that reports false is taken to mean that the machine has no usable keyring, so the
    // test is skipped rather than failed.
    if (!awaitTask(store.write(key, "secret-1")))
        QSKIP("No reachable Secret Service (run under the test script's keyring)");
    QCOMPARE(awaitTask(store.read(key)), std::optional<QString>("secret-1"));
    // Writing to an existing key replaces its secret; the read after it must not give the first
    // one.
    QVERIFY(awaitTask(store.write(key, "secret-2")));
    QCOMPARE(awaitTask(store.read(key)), std::optional<QString>("secret-2"));
    awaitTask(store.remove(key));
    QCOMPARE(awaitTask(store.read(key)), std::nullopt);
}

// Runs on a QCoreApplication, since nothing here creates a widget, so no display is needed.
QTEST_GUILESS_MAIN(AppStateTest)
#include "test_app_state.moc"

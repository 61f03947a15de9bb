#include "api/api_client.h"
#include "api/api_exception.h"
#include "components/branding_panel.h"
#include "components/busy_button.h"
#include "components/error_banner.h"
#include "core_await.h"
#include "screens/login/login_screen.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/fake_service.h"
#include "support/test_server.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <nlohmann/json.hpp>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

const QString ownerEmail = "owner@example.com";
const QString ownerPassword = "Till owner 2026";

/// A bootstrapped state on in-memory stores and the login screen on it, shown.
struct LoginFixture {
    // The screen is built only once bootstrap has finished, so it starts from a settled state. A
    // width of 1000 is above the 860 where the layout turns wide, and the isVisible checks need
    // the screen to be shown.
    explicit LoginFixture(const std::string& baseUrl)
        : state(std::make_shared<MemoryPreferencesStore>(),
                std::make_shared<MemoryCredentialStore>(), toQ(baseUrl)) {
        awaitTask(state.bootstrap());
        screen = std::make_unique<LoginScreen>(state);
        screen->resize(1000, 700);
        screen->show();
        email = screen->findChild<QLineEdit*>("emailInput");
        password = screen->findChild<QLineEdit*>("passwordInput");
        button = screen->findChild<BusyButton*>("signInButton");
        error = screen->findChild<ErrorBanner*>("loginError");
    }

    // Declared before the screen because members are destroyed in reverse order, so the screen
    // goes before the state it was built on.
    AppState state;
    std::unique_ptr<LoginScreen> screen;
    // These four belong to the screen's widget tree and are valid only as long as it lives. They
    // are found by object name, so renaming a widget leaves its pointer null.
    QLineEdit* email = nullptr;
    QLineEdit* password = nullptr;
    BusyButton* button = nullptr;
    ErrorBanner* error = nullptr;
};

// Callers run this before building LoginFixture, so bootstrap already meets a service that has
// been set up.
void createOwner(const TestServer& server) {
    ApiClient client(std::nullopt, "till-100000", toQ(server.baseUrl()));
    Json body;
    body["businessName"] = "Mama Put";
    body["businessProfile"] = "RETAIL";
    body["ownerName"] = "Ada Obi";
    body["ownerEmail"] = ownerEmail.toStdString();
    body["ownerPassword"] = ownerPassword.toStdString();
    awaitTask(client.runSetup(body));
}

} // namespace

class LoginScreenTest : public QObject {
    Q_OBJECT

private slots:
    void sendsTheEmailTrimmedAndThePasswordAsTyped();
    void showsTheServiceRefusalAndKeepsTheInputs();
    void signsInAgainstTheRealService();
    void onlyEnterInThePasswordSignsIn();
    void switchesLayoutAt860PixelsKeepingTheInputs();
};

void LoginScreenTest::sendsTheEmailTrimmedAndThePasswordAsTyped() {
    FakeService fake;
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
    fake.on("POST", "/api/auth/login", 401, R"({"error":"Invalid email or password."})");
    LoginFixture f(fake.baseUrl());

    QTest::keyClicks(f.email, "  cashier@example.com \t");
    QTest::keyClicks(f.password, " secret pass ");
    QTest::mouseClick(f.button, Qt::LeftButton);
    // The click disables the button before the event loop runs again. Without this check, the wait
    // below could pass at once on a button that never became busy.
    QVERIFY(!f.button->isEnabled());
    QTRY_VERIFY(f.button->isEnabled());

    const RecordedRequest sent = fake.lastRequest();
    QCOMPARE(sent.path, std::string("/api/auth/login"));
    // Parsing both sides makes key order and spacing irrelevant. Blanks around the address are
    // gone, while those around the password belong to it and are kept.
    QCOMPARE(Json::parse(sent.body),
             Json::parse(R"({"email":"cashier@example.com","password":" secret pass "})"));
    QCOMPARE(f.error->message(), QString("Invalid email or password."));
}

void LoginScreenTest::showsTheServiceRefusalAndKeepsTheInputs() {
    TestServer server;
    createOwner(server);
    LoginFixture f(server.baseUrl());

    QString expected;
    try {
        // The same wrong password goes straight through the API client first, so the banner is
        // compared with the service's own wording and not with a copy of it.
        awaitTask(f.state.api()->login(ownerEmail, "wrong password"));
    } catch (const ApiException& refusal) {
        expected = refusal.message();
    }
    // If login had not thrown, expected would be empty and could match an empty banner.
    QVERIFY(!expected.isEmpty());

    QTest::keyClicks(f.email, ownerEmail);
    QTest::keyClicks(f.password, "wrong password");
    QTest::mouseClick(f.button, Qt::LeftButton);
    QTRY_VERIFY(f.button->isEnabled());

    QCOMPARE(f.error->message(), expected);
    QVERIFY(f.error->isVisible());
    // Global positions make the two widgets comparable whatever their parents are; y grows
    // downwards, so the banner must start lower than the password input.
    QVERIFY(f.error->mapToGlobal(QPoint()).y() > f.password->mapToGlobal(QPoint()).y());
    QCOMPARE(f.email->text(), ownerEmail);
    QCOMPARE(f.password->text(), QString("wrong password"));
    QVERIFY(!f.state.user());

    // Retrying clears the old error while the new request runs.
    QTest::mouseClick(f.button, Qt::LeftButton);
    QVERIFY(!f.error->isVisible());
    QTRY_VERIFY(f.button->isEnabled());
    QCOMPARE(f.error->message(), expected);
}

void LoginScreenTest::signsInAgainstTheRealService() {
    TestServer server;
    createOwner(server);
    LoginFixture f(server.baseUrl());
    // Created after the fixture, so signals emitted during bootstrap are not counted and the
    // sign-in alone must bring the count to 1.
    QSignalSpy changes(&f.state, &AppState::changed);

    QTest::keyClicks(f.email, " " + ownerEmail + " ");
    QTest::keyClicks(f.password, ownerPassword);
    QTest::keyClick(f.password, Qt::Key_Return);
    QTRY_COMPARE(changes.count(), 1);
    QVERIFY(f.state.user());
    QCOMPARE(f.state.user()->role, QString("SUPER_ADMIN"));
    // The state may change while the screen is still busy, so the button gets a wait of its own.
    QTRY_VERIFY(f.button->isEnabled());
    QVERIFY(!f.error->isVisible());
}

void LoginScreenTest::onlyEnterInThePasswordSignsIn() {
    FakeService fake;
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
    fake.on("POST", "/api/auth/login", 401, R"({"error":"Invalid email or password."})");
    LoginFixture f(fake.baseUrl());
    QTest::keyClicks(f.email, "a@b.c");
    QTest::keyClicks(f.password, "pw");

    QTest::keyClick(f.email, Qt::Key_Return);
    QVERIFY(f.button->isEnabled()); // a started sign-in disables the button at once
    QTest::keyClick(f.password, Qt::Key_Return);
    QVERIFY(!f.button->isEnabled());
    QTRY_VERIFY(f.button->isEnabled());

    int logins = 0;
    // Other requests, such as the setup status, are recorded too, so only login paths add 1. A
    // sign-in started from the email input would make the count 2.
    for (const RecordedRequest& request : fake.requests())
        logins += request.path == "/api/auth/login";
    QCOMPARE(logins, 1);
}

void LoginScreenTest::switchesLayoutAt860PixelsKeepingTheInputs() {
    FakeService fake;
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":false})");
    LoginFixture f(fake.baseUrl());
    auto* brand = f.screen->findChild<BrandingPanel*>();
    QVERIFY(brand);
    QTest::keyClicks(f.email, "a@b.c");
    QTest::keyClicks(f.password, "typed");

    // From the fixture's 1000, these widths cross the border three times: 860 to 859, 859 to 1200
    // and 1200 to 600. That covers both directions, with 860 itself still counting as wide.
    const std::pair<int, bool> widths[] = {{860, true}, {859, false}, {1200, true}, {600, false}};
    for (const auto& [width, wide] : widths) {
        f.screen->resize(width, 700);
        QTRY_COMPARE(f.screen->width(), width);
        QCOMPARE(f.screen->isWideLayout(), wide);
        QCOMPARE(brand->isVisible(), wide);
        QCOMPARE(f.email->text(), QString("a@b.c"));
        QCOMPARE(f.password->text(), QString("typed"));
        QVERIFY(f.email->isVisible());
    }
}

QTEST_MAIN(LoginScreenTest)
#include "test_login_screen.moc"

/*
 * Drives the first-run setup page as a person would, by typing, choosing and clicking, and checks
 * what it sends and shows. Tests of the page's own checks and of the request use a scripted
 * service that records each request and answers with a fixed reply; tests of a refusal and of a
 * real setup use the real service. The fixture bootstraps the state before it builds the page, so
 * each test starts on a page whose state has already asked the service. The submit button is
 * disabled while a request runs, and the tests wait on that to know when an answer has been
 * handled.
 */
#include "api/api_client.h"
#include "components/busy_button.h"
#include "components/error_banner.h"
#include "core_await.h"
#include "screens/setup/first_run_setup_screen.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "support/fake_service.h"
#include "support/test_server.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>
#include <nlohmann/json.hpp>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

// The test rows fill this by position, so the order of the fields is part of every row: the last
// two are the password and its confirmation.
struct SetupInputs {
    QString business;
    QString owner;
    QString email;
    QString password;
    QString confirm;
};

/// A bootstrapped state on in-memory stores and the setup screen on it, shown.
struct SetupFixture {
    explicit SetupFixture(const std::string& baseUrl)
        : state(std::make_shared<MemoryPreferencesStore>(),
                std::make_shared<MemoryCredentialStore>(), toQ(baseUrl)) {
        awaitTask(state.bootstrap());
        screen = std::make_unique<FirstRunSetupScreen>(state);
        screen->resize(900, 1000);
        // The page has to be shown, because a child such as the error banner reports itself
        // visible only when its window is.
        screen->show();
        button = screen->findChild<BusyButton*>("createStoreButton");
        error = screen->findChild<ErrorBanner*>("setupError");
        profile = screen->findChild<QComboBox*>("profileChoice");
    }

    QLineEdit* input(const char* name) const { return screen->findChild<QLineEdit*>(name); }

    // Keys are added to what a field already holds, so call this once per fixture; a second call
    // would append to the first texts.
    void type(const SetupInputs& in) const {
        QTest::keyClicks(input("businessNameInput"), in.business);
        QTest::keyClicks(input("ownerNameInput"), in.owner);
        QTest::keyClicks(input("emailInput"), in.email);
        QTest::keyClicks(input("passwordInput"), in.password);
        QTest::keyClicks(input("confirmPasswordInput"), in.confirm);
    }

    void chooseProfile(const QString& value) const {
        // A value that is not in the list gives index -1, which clears the choice instead of
        // failing.
        profile->setCurrentIndex(profile->findData(value));
    }

    // Declared before the screen so that it is destroyed after it, since the screen works on this
    // state.
    AppState state;
    std::unique_ptr<FirstRunSetupScreen> screen;
    // This pointer and the two below it belong to the screen and are found once in the
    // constructor; they are null if the name is not there.
    BusyButton* button = nullptr;
    ErrorBanner* error = nullptr;
    QComboBox* profile = nullptr;
};

// Counts only the setup posts, so the status request made by the bootstrap does not matter. Each
// comparison adds 0 or 1.
int setupRequests(const FakeService& fake) {
    int count = 0;
    for (const RecordedRequest& request : fake.requests())
        count += request.method == "POST" && request.path == "/api/setup";
    return count;
}

} // namespace

// Lets a test table hold these inputs as one column and QFETCH read them back.
Q_DECLARE_METATYPE(SetupInputs)

class SetupScreenTest : public QObject {
    Q_OBJECT

private slots:
    void checksInOrderBeforeSending_data();
    void checksInOrderBeforeSending();
    void sendsTrimmedTextsAndThePasswordAsTyped();
    void theEyeShowsAndHidesBothPasswords();
    void aRefusalKeepsEveryInputAndAllowsARetry();
    void createsTheStoreAndSignsInTheOwner();
};

// The rows follow the order of the checks: business, then name and email, then the password's
// length, then its confirmation.
void SetupScreenTest::checksInOrderBeforeSending_data() {
    QTest::addColumn<SetupInputs>("inputs");
    QTest::addColumn<QString>("message"); // empty: every check passes and the request goes out

    const QString business = "Enter your business name.";
    const QString nameAndEmail = "Enter your name and email — this becomes your super admin login.";
    const QString shortPassword = "Password must be at least 6 characters.";
    const QString mismatch = "Passwords don't match.";
    QTest::newRow("everything empty") << SetupInputs{} << business;
    // Two inputs are wrong here, a blank business and a password of three characters, and only the
    // earlier check may speak.
    QTest::newRow("blank business and short password: only the first message")
        << SetupInputs{"   ", "Ada", "a@b.c", "abc", "abc"} << business;
    QTest::newRow("blank name") << SetupInputs{"Shop", "  ", "a@b.c", "abcdef", "abcdef"}
                                << nameAndEmail;
    QTest::newRow("blank email") << SetupInputs{"Shop", "Ada", " ", "abcdef", "abcdef"}
                                 << nameAndEmail;
    // One short of the limit: five characters fail, while the six of the row "six spaces" pass.
    QTest::newRow("five characters")
        << SetupInputs{"Shop", "Ada", "a@b.c", "abcde", "abcde"} << shortPassword;
    QTest::newRow("confirmation differs")
        << SetupInputs{"Shop", "Ada", "a@b.c", "abcdef", "abcdeg"} << mismatch;
    // The passwords are compared as typed. Trimming either side would make these two equal and let
    // the request out.
    QTest::newRow("confirmation differs only by a space")
        << SetupInputs{"Shop", "Ada", "a@b.c", "abcdef", "abcdef "} << mismatch;
    QTest::newRow("six spaces are a long enough password")
        << SetupInputs{"Shop", "Ada", "a@b.c", "      ", "      "} << QString();
}

void SetupScreenTest::checksInOrderBeforeSending() {
    QFETCH(SetupInputs, inputs);
    QFETCH(QString, message);
    FakeService fake;
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":true})");
    // The service refuses even a good request, so the row that passes the checks ends back on the
    // page, without the sign-in that a success would need.
    fake.on("POST", "/api/setup", 409, R"({"error":"This till is already set up."})");
    SetupFixture f(fake.baseUrl());
    f.type(inputs);

    QTest::mouseClick(f.button, Qt::LeftButton);
    if (message.isEmpty()) {
        QTRY_COMPARE(setupRequests(fake), 1);
        QTRY_VERIFY(f.button->isEnabled());
    } else {
        // No wait is needed: a failed check is reported within the click itself, before anything
        // is sent.
        QVERIFY(f.button->isEnabled());
        QCOMPARE(f.error->message(), message);
        QVERIFY(f.error->isVisible());
        QCOMPARE(setupRequests(fake), 0);
    }
}

void SetupScreenTest::sendsTrimmedTextsAndThePasswordAsTyped() {
    FakeService fake;
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":true})");
    fake.on("POST", "/api/setup", 409, R"({"error":"This till is already set up."})");
    SetupFixture f(fake.baseUrl());
    // The choice starts at retail, before anything is picked.
    QCOMPARE(f.screen->businessProfile(), QString("RETAIL"));
    f.chooseProfile("PHARMACY");
    f.type({" Corner Pharmacy ", " Ada Obi ", " ada@example.com ", " pass word ", " pass word "});

    // Enter in the confirmation runs the same action as the button.
    QTest::keyClick(f.input("confirmPasswordInput"), Qt::Key_Return);
    // The button is off as soon as the key is handled. Its return on the next line means that the
    // refusal has arrived, so the last recorded request is the setup.
    QVERIFY(!f.button->isEnabled());
    QTRY_VERIFY(f.button->isEnabled());

    const RecordedRequest sent = fake.lastRequest();
    QCOMPARE(sent.path, std::string("/api/setup"));
    // Parsing and dumping the expected text removes its line break and indentation, so it can be
    // compared with the compact body. The password keeps its outer spaces while the other texts
    // lose theirs.
    QCOMPARE(sent.body,
             Json::parse(R"({"businessName":"Corner Pharmacy","businessProfile":"PHARMACY",
        "ownerName":"Ada Obi","ownerEmail":"ada@example.com","ownerPassword":" pass word "})")
                 .dump());

    // A cleared choice counts as retail.
    f.profile->setCurrentIndex(-1);
    QCOMPARE(f.screen->businessProfile(), QString("RETAIL"));
}

void SetupScreenTest::theEyeShowsAndHidesBothPasswords() {
    FakeService fake;
    fake.on("GET", "/api/setup/status", 200, R"({"needsSetup":true})");
    SetupFixture f(fake.baseUrl());
    auto* eye = f.screen->findChild<QAction*>("togglePasswordVisibility");
    QVERIFY(eye);
    // Each pass checks the mode before it triggers the eye: hidden at first, shown after one
    // trigger, hidden again after two. Both fields must change together.
    for (const auto mode : {QLineEdit::Password, QLineEdit::Normal, QLineEdit::Password}) {
        QCOMPARE(f.input("passwordInput")->echoMode(), mode);
        QCOMPARE(f.input("confirmPasswordInput")->echoMode(), mode);
        eye->trigger();
    }
}

void SetupScreenTest::aRefusalKeepsEveryInputAndAllowsARetry() {
    TestServer server;
    SetupFixture f(server.baseUrl());
    QVERIFY(f.state.needsSetup());

    // Another till finishes setup first, so the service refuses this one.
    ApiClient other(std::nullopt, "till-200000", toQ(server.baseUrl()));
    awaitTask(other.runSetup(Json::parse(R"({"businessName":"First","businessProfile":"RETAIL",
        "ownerName":"Bola","ownerEmail":"bola@example.com","ownerPassword":"secret1"})")));

    const SetupInputs typed{"Second", "Ada", "ada@example.com", "secret2", "secret2"};
    f.type(typed);
    QTest::mouseClick(f.button, Qt::LeftButton);
    QTRY_VERIFY(f.button->isEnabled());
    const QString refusal = f.error->message();
    QVERIFY(!refusal.isEmpty());
    QVERIFY(f.error->isVisible());
    // A refused setup must not leave anybody signed in.
    QVERIFY(!f.state.user());
    QCOMPARE(f.input("businessNameInput")->text(), typed.business);
    QCOMPARE(f.input("ownerNameInput")->text(), typed.owner);
    QCOMPARE(f.input("emailInput")->text(), typed.email);
    QCOMPARE(f.input("passwordInput")->text(), typed.password);
    QCOMPARE(f.input("confirmPasswordInput")->text(), typed.confirm);

    // The retry types nothing. Had the page dropped an input, its own checks would stop it here
    // and the button would stay enabled.
    QTest::mouseClick(f.button, Qt::LeftButton);
    QVERIFY(!f.button->isEnabled());
    // The old message goes when the new attempt starts, so the one compared below comes from the
    // second answer.
    QVERIFY(!f.error->isVisible());
    QTRY_VERIFY(f.button->isEnabled());
    QCOMPARE(f.error->message(), refusal);
}

void SetupScreenTest::createsTheStoreAndSignsInTheOwner() {
    TestServer server;
    SetupFixture f(server.baseUrl());
    // Made after the fixture's bootstrap, so that the changes announced there are not counted.
    QSignalSpy changes(&f.state, &AppState::changed);
    f.chooseProfile("HOTEL");
    f.type({"Lagoon Suites", "Ada Obi", "ada@example.com", "secret-pass", "secret-pass"});

    QTest::mouseClick(f.button, Qt::LeftButton);
    QTRY_COMPARE(changes.count(), 1);
    QVERIFY(f.state.user());
    QCOMPARE(f.state.user()->name, QString("Ada Obi"));
    QCOMPARE(f.state.user()->role, QString("SUPER_ADMIN"));
    QVERIFY(!f.state.needsSetup());
    // The settings are loaded as part of the setup too, and they carry the profile that was chosen
    // on the page.
    QVERIFY(f.state.settings());
    QCOMPARE(f.state.settings()->businessProfile, QString("HOTEL"));
    QTRY_VERIFY(f.button->isEnabled());
    QVERIFY(!f.error->isVisible());
}

QTEST_MAIN(SetupScreenTest)
#include "test_setup_screen.moc"

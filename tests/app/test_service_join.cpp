// Joining a shop's service from the till's window, against real services over HTTPS with
// certificates no authority of the till's vouches for: the setup page's second way in, the
// fingerprint dialog's two answers, the refusals, a different certificate on the same address
// later, and the settings card that shows the service and switches back.

#include "api/api_client.h"
#include "api/network_error.h"
#include "api/service_tls.h"
#include "api/service_trust.h"
#include "components/error_banner.h"
#include "core_await.h"
#include "screens/service/service_card.h"
#include "screens/service/service_unreachable_screen.h"
#include "screens/setup/first_run_setup_screen.h"
#include "shown_screen.h"
#include "state/app_state.h"
#include "state/credential_store.h"
#include "state/preferences_store.h"
#include "state/service_choice.h"
#include "state/service_join.h"
#include "support/free_port.h"
#include "support/test_certificates.h"
#include "support/test_server.h"

#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

QString toQ(const std::string& text) {
    return QString::fromStdString(text);
}

// QVERIFY returns without a value and so cannot be used in a function that gives a certificate; an
// unreadable file ends the whole run instead.
QSslCertificate certificateIn(const std::string& path) {
    QFile file(toQ(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path.c_str());
    return QSslCertificate(file.readAll(), QSsl::Pem);
}

/// A shop's service over HTTPS on `port` (0: a free one), set up with its owner, Ada.
struct ShopService {
    // With `setUp` false the service runs but has no business, which is the state a first till
    // would find.
    explicit ShopService(int port = 0, bool setUp = true)
        : server(TestServerOptions{.tls = certificates.serviceFiles(), .port = port})
        , certificate(certificateIn(certificates.serviceFiles().certFile)) {
        if (!setUp)
            return;
        // This state and its stores last only as long as the constructor. The business it creates
        // stays in the server, and nothing of it reaches the till under test.
        AppState owner(std::make_shared<MemoryPreferencesStore>(),
                       std::make_shared<MemoryCredentialStore>(), url());
        awaitTask(owner.bootstrap());
        QFile ca(toQ(certificates.caFile().string()));
        if (!ca.open(QIODevice::ReadOnly))
            qFatal("no authority");
        // The owner's client is given the test authority so that the setup request passes
        // verification. The tills in these tests are never given it, so they depend on the pinned
        // certificate alone.
        owner.api()->setTlsConfiguration(tlsConfigurationFor(ca.readAll()));
        awaitTask(owner.completeSetup("Corner Shop", "RETAIL", "Ada Obi", "ada@example.com",
                                      "secret-pass"));
    }
    QString url() const { return toQ(server.baseUrl()); }

    // Must stay the first member: members are built in the order of declaration, and both the
    // server and the certificate below read their files from this one.
    TestCertificates certificates;
    TestServer server;
    QSslCertificate certificate;
};

/// A till on a service of its own that has no business yet, its setup page shown.
struct NewTill {
    NewTill()
        : preferences(std::make_shared<MemoryPreferencesStore>())
        , state(preferences, std::make_shared<MemoryCredentialStore>(), toQ(own.baseUrl())) {
        awaitTask(state.bootstrap());
    }

    // Declared before the state, whose constructor needs this server's address. Members are
    // destroyed in reverse, so the state also goes before the server it talks to.
    TestServer own;
    // Kept beside the state so that a test can read what was really stored, not only what the
    // state reports.
    std::shared_ptr<MemoryPreferencesStore> preferences;
    AppState state;
};

// Gives null when there is no such button, which the tests use to check that a choice is not
// offered.
QPushButton* button(QWidget* in, const char* name) {
    return in->findChild<QPushButton*>(name);
}

} // namespace

class ServiceJoinTest : public QObject {
    Q_OBJECT

private slots:
    void aTillJoinsAShopsServiceOnceItsFingerprintIsConfirmed();
    void joiningSaysWhyWhenItCannot_data();
    void joiningSaysWhyWhenItCannot();
    void aServiceWithNoBusinessYetIsSetUpFromTheTillOnceAgreed();
    void aDifferentCertificateOnTheSameAddressIsRefusedBeforeAnyRequest();
    void theSettingsCardShowsTheServiceAndTakesTheTillBackToItsOwn();
    void aTillPointedAtAServiceChecksItsCertificateFromThePageThatSaysWhy();
};

// The same page is taken through both answers in turn, so the second attempt also shows that a
// declined one leaves the page usable.
void ServiceJoinTest::aTillJoinsAShopsServiceOnceItsFingerprintIsConfirmed() {
    ShopService shop;
    NewTill till;
    // Counts the switches of service: still 0 after the first answer, 1 after the second.
    QSignalSpy switched(&till.state, &AppState::serviceChanged);
    ShownScreen<FirstRunSetupScreen> w(till.state);
    QVERIFY(button(w.screen, "createStoreButton")->isVisible());
    w.click(button(w.screen, "joinServiceChoice"));
    QCOMPARE(w.screen->way(), FirstRunSetupScreen::Way::join);
    w.type(w.screen->findChild<QLineEdit*>("serviceAddressInput"), shop.url());

    // Cancel first: nothing changes, and nothing is said.
    w.click(button(w.screen, "joinServiceButton"));
    QDialog* dialog = w.awaitConfirmation();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>("confirmTitle")->text(),
             QString("Check this service's certificate"));
    QCOMPARE(dialog->findChild<QLabel*>("certificateFingerprint")->text(),
             certificateFingerprint(shop.certificate));
    // Fifteen groups with a space and one without make 16 groups of four, so 64 upper-case
    // hexadecimal digits. The comparison above would not notice a change of format, since both
    // sides come from the same function.
    QVERIFY(QRegularExpression("^([0-9A-F]{4} ){15}[0-9A-F]{4}$")
                .match(dialog->findChild<QLabel*>("certificateFingerprint")->text())
                .hasMatch());
    w.answer(dialog, "declineButton");
    // The button is enabled again when the attempt has ended. Waiting for that keeps the checks
    // below from passing merely because the attempt is still running.
    QTRY_VERIFY(button(w.screen, "joinServiceButton")->isEnabled());
    QCOMPARE(w.screen->findChild<ErrorBanner*>("joinServiceError")->message(), QString());
    QCOMPARE(till.state.serviceUrl(), toQ(till.own.baseUrl()));
    QCOMPARE(switched.count(), 0);

    // "The fingerprints match": the till now uses the shop's service, that certificate alone.
    w.click(button(w.screen, "joinServiceButton"));
    dialog = w.awaitConfirmation();
    QVERIFY(dialog);
    w.answer(dialog, "acceptButton");
    QTRY_COMPARE(switched.count(), 1);
    QCOMPARE(till.state.serviceUrl(), shop.url());
    // The address must be in the stored preferences too, not just in the running state.
    QCOMPARE(till.preferences->value("brisklane_service_url").value_or(QString()), shop.url());
    QCOMPARE(till.state.pinnedCertificateFor(shop.url()).value_or(QSslCertificate()),
             shop.certificate);

    // Start-up then finds it, and its owner signs in over the pinned certificate.
    QVERIFY(awaitTask(till.state.waitForService()));
    awaitTask(till.state.bootstrap());
    QVERIFY(!till.state.needsSetup());
    awaitTask(till.state.login("ada@example.com", "secret-pass"));
    QCOMPARE(till.state.user()->name, QString("Ada Obi"));
}

void ServiceJoinTest::joiningSaysWhyWhenItCannot_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // "%1" stands for the address
    QTest::newRow("not an address")
        << "typo"
        << "Enter the service's address as https://host:port, for example "
           "https://192.168.1.20:4100.";
    QTest::newRow("plain HTTP to another computer")
        << "plain"
        << "Enter the service's address as https://host:port, for example "
           "https://192.168.1.20:4100.";
    QTest::newRow("nothing there") << "closed"
                                   << "The shop's service at %1 does not answer.";
}

// Each row uses a new till and types one bad address; the till must show the reason and stay on
// its own service.
void ServiceJoinTest::joiningSaysWhyWhenItCannot() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    // The typo has no scheme, the plain row is well formed but not loopback, and the last address
    // is valid with a port that was free a moment ago, so that nothing should answer there.
    const QString address = kind == "typo"    ? QString("shop-server")
                            : kind == "plain" ? QString("http://192.168.1.20:4100")
                                              : "https://127.0.0.1:" + QString::number(freePort());
    NewTill till;
    ShownScreen<FirstRunSetupScreen> w(till.state);
    w.click(button(w.screen, "joinServiceChoice"));
    w.type(w.screen->findChild<QLineEdit*>("serviceAddressInput"), address);
    w.click(button(w.screen, "joinServiceButton"));
    auto* error = w.screen->findChild<ErrorBanner*>("joinServiceError");
    // A dead address can take longer to give up on than the usual wait, hence 15 seconds. In the
    // rows without "%1", arg leaves the text unchanged and Qt only logs a warning.
    QTRY_COMPARE_WITH_TIMEOUT(error->message(), expected.arg(address), 15000);
    QVERIFY(button(w.screen, "joinServiceButton")->isEnabled());
    QCOMPARE(till.state.serviceUrl(), toQ(till.own.baseUrl()));
}

void ServiceJoinTest::aServiceWithNoBusinessYetIsSetUpFromTheTillOnceAgreed() {
    // Any free port, and no owner: the certificate is made as usual, but the service still needs
    // its setup.
    ShopService fresh(0, false);
    NewTill till;
    ShownScreen<FirstRunSetupScreen> w(till.state);
    w.click(button(w.screen, "joinServiceChoice"));
    w.type(w.screen->findChild<QLineEdit*>("serviceAddressInput"), fresh.url());
    // Two full attempts. The certificate is accepted in both and only the answer to the second
    // question differs, so the second pass also shows that the certificate is asked about again
    // after an abandoned join.
    for (const char* answer : {"declineButton", "acceptButton"}) {
        w.click(button(w.screen, "joinServiceButton"));
        QDialog* certificate = w.awaitConfirmation();
        QVERIFY(certificate);
        w.answer(certificate, "acceptButton");
        // The first dialog may still be there while it closes, so the wait is for a dialog that is
        // not the same object.
        QTRY_VERIFY(w.confirmation() && w.confirmation() != certificate);
        QCOMPARE(w.confirmation()->findChild<QLabel*>("confirmTitle")->text(),
                 QString("Set up the shop's service?"));
        w.answer(w.confirmation(), answer);
        // The two answers end differently: declining gives the button back, while accepting
        // changes the service's address. Either one means that the attempt is over.
        QTRY_VERIFY(button(w.screen, "joinServiceButton")->isEnabled() ||
                    till.state.serviceUrl() == fresh.url());
    }
    QCOMPARE(till.state.serviceUrl(), fresh.url());
    QVERIFY(awaitTask(till.state.waitForService()));
    awaitTask(till.state.bootstrap());
    // Joining does not create the business. The till now points at the shop's service, which still
    // reports that it needs setting up.
    QVERIFY(till.state.needsSetup());
}

void ServiceJoinTest::aDifferentCertificateOnTheSameAddressIsRefusedBeforeAnyRequest() {
    NewTill till;
    // Kept outside the block: the first service is destroyed at its end, which frees the port for
    // the second one to take.
    int port = 0;
    {
        ShopService shop;
        port = shop.server.port();
        // The join runs without a screen here, and the callback stands for the person who confirms
        // the fingerprint. The question about setting up is given no answer, as this shop already
        // has its owner.
        const JoinResult joined = awaitTask(joinService(
            till.state, shop.url(),
            {.certificate = [](QSslCertificate) -> QCoro::Task<bool> { co_return true; }}));
        QVERIFY(joined.joined);
    }
    // Another service, with a certificate of its own, now answers on the same address.
    ShopService impostor(port);
    // Three ways to the service are tried, the wait at start-up, a plain request and a sign-in,
    // and each must give the same sentence about the certificate.
    QVERIFY(!awaitTask(till.state.waitForService()));
    QCOMPARE(till.state.serviceProblem().value_or(QString()), differentCertificateSentence());
    const auto refused = awaitError<NetworkError>(till.state.api()->setupStatus());
    QVERIFY(refused);
    QCOMPARE(refused->message(), differentCertificateSentence());
    // The password given here is the right one for an owner of the same name on the new service,
    // so only the certificate can be the reason for the failure.
    const auto signIn =
        awaitError<NetworkError>(till.state.login("ada@example.com", "secret-pass"));
    QVERIFY(signIn);
    QCOMPARE(signIn->message(), differentCertificateSentence());
}

void ServiceJoinTest::theSettingsCardShowsTheServiceAndTakesTheTillBackToItsOwn() {
    ShopService shop;
    NewTill till;
    QVERIFY(awaitTask(joinService(till.state, shop.url(),
                                  {.certificate = [](QSslCertificate) -> QCoro::Task<bool> {
                                      co_return true;
                                  }}))
                .joined);
    awaitTask(till.state.bootstrap());
    awaitTask(till.state.login("ada@example.com", "secret-pass"));
    // Made after the join, so that it counts only the switch back.
    QSignalSpy switched(&till.state, &AppState::serviceChanged);

    ShownScreen<ServiceCard> w(till.state);
    QCOMPARE(w.screen->findChild<QLabel*>("serviceWhere")->text(),
             "The shop's service at " + shop.url() + " keeps this till's records.");
    QVERIFY(w.screen->findChild<QLabel*>("serviceFingerprint")
                ->text()
                .endsWith(certificateFingerprint(shop.certificate)));
    QVERIFY(button(w.screen, "checkCertificateAgainButton"));

    w.click(button(w.screen, "useOwnServiceButton"));
    QDialog* dialog = w.awaitConfirmation();
    QVERIFY(dialog);
    w.answer(dialog, "declineButton");
    // Nothing signals that a declined switch is over, so the test allows a short time in which a
    // wrong switch would show.
    QTest::qWait(50);
    QCOMPARE(switched.count(), 0);
    QVERIFY(till.state.user());

    w.click(button(w.screen, "useOwnServiceButton"));
    dialog = w.awaitConfirmation();
    QVERIFY(dialog);
    w.answer(dialog, "acceptButton");
    QTRY_COMPARE(switched.count(), 1);
    // This is the fixed address of a computer's own service, not that of the test server the till
    // began with, so nothing from here on may need an answer from it.
    QCOMPARE(till.state.serviceUrl(), ownServiceUrl());
    // Both the signed-in user and the remembered one are gone, as they belonged to the service the
    // till has left.
    QVERIFY(!till.state.user());
    QVERIFY(!till.state.lastSignedInUser());
}

// As a till deployed with --service starts: nothing pinned yet, so start-up stops at the
// certificate, and the page offers its check; "Use this computer instead" only for a super admin.
void ServiceJoinTest::aTillPointedAtAServiceChecksItsCertificateFromThePageThatSaysWhy() {
    ShopService shop;
    // Shared by both states in this test: the second one reads the user that is stored just before
    // it is made.
    auto preferences = std::make_shared<MemoryPreferencesStore>();
    preferences->setValue("brisklane_signed_in_user",
                          R"({"id":"u1","staffCode":"ST-1","name":"Bola","role":"FRONT_DESK"})");
    AppState state(preferences, std::make_shared<MemoryCredentialStore>(), shop.url());
    QVERIFY(!awaitTask(state.waitForService()));
    // Tells a certificate nobody has checked yet from a service that does not answer. The page
    // offers the check only in the first case.
    QVERIFY(state.serviceCertificateUnchecked());
    QVERIFY(state.serviceProblem()->startsWith("The service's certificate could not be verified"));

    QSignalSpy switched(&state, &AppState::serviceChanged);
    ShownScreen<ServiceUnreachableScreen> w(state);
    QCOMPARE(w.screen->findChild<QLabel*>("serviceProblem")->text(), *state.serviceProblem());
    // The button is absent rather than disabled, because the remembered user is FRONT_DESK.
    QVERIFY(!button(w.screen, "useThisComputerButton"));
    w.click(button(w.screen, "checkCertificateButton"));
    QDialog* dialog = w.awaitConfirmation();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLabel*>("certificateFingerprint")->text(),
             certificateFingerprint(shop.certificate));
    w.answer(dialog, "acceptButton");
    // The address is the same as before, yet accepting the certificate still announces a change of
    // service, so whoever listens can try again with the new pin.
    QTRY_COMPARE(switched.count(), 1);
    QCOMPARE(state.pinnedCertificateFor(shop.url()).value_or(QSslCertificate()), shop.certificate);
    QVERIFY(awaitTask(state.waitForService()));

    preferences->setValue("brisklane_signed_in_user",
                          R"({"id":"u0","staffCode":"ST-0","name":"Ada","role":"SUPER_ADMIN"})");
    // Nothing is expected to listen on port 1, so there is no certificate to check. The remembered
    // role, now SUPER_ADMIN, is what brings the button for using this computer.
    AppState owners(preferences, std::make_shared<MemoryCredentialStore>(), "https://127.0.0.1:1");
    QVERIFY(!awaitTask(owners.waitForService()));
    ShownScreen<ServiceUnreachableScreen> owner(owners);
    QVERIFY(button(owner.screen, "useThisComputerButton"));
    QVERIFY(!button(owner.screen, "checkCertificateButton"));
    QVERIFY(owner.screen->findChild<ServiceCard*>());
}

QTEST_MAIN(ServiceJoinTest)
#include "test_service_join.moc"

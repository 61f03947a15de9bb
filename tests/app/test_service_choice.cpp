// Which service a till uses: the address typed when joining, read strictly; the one a run uses,
// from the command line, the environment, the till's choice or its build; whether an address is
// this computer's own service; and certificates pinned per address.

#include "api/api_base_url.h"
#include "state/preferences_store.h"
#include "state/service_choice.h"
#include "support/test_certificates.h"

#include <QFile>
#include <QtTest>

using namespace brisklane;

// The slots need neither a window nor a running service: they call the service choice functions
// directly on in-memory preferences, so a main without a GUI is enough.
class ServiceChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void aTypedAddressIsReadStrictly_data();
    void aTypedAddressIsReadStrictly();
    void theCommandLineWinsOverTheEnvironmentWhichWinsOverTheChoice();
    void onlyPlainLoopbackOnTheLocalPortIsTheOwnService();
    void aPinnedCertificateIsKeptPerAddress();
};

void ServiceChoiceTest::aTypedAddressIsReadStrictly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept"); // empty: refused
    QTest::newRow("an address and a port") << "https://192.168.1.20:4100"
                                           << "https://192.168.1.20:4100";
    // Three changes in one row: the outer spaces go, the host is put in lower case and the lone
    // closing slash is dropped.
    QTest::newRow("spaces and a slash") << "  https://Shop-Server:4100/ "
                                        << "https://shop-server:4100";
    // A missing port stays missing; none is filled in.
    QTest::newRow("no port") << "https://pos.example.com"
                             << "https://pos.example.com";
    QTest::newRow("an IPv6 address") << "https://[fd00::5]:4100"
                                     << "https://[fd00::5]:4100";
    // Plain HTTP depends on the host: loopback is accepted here, while the next row has the same
    // scheme and port on another address and is refused.
    QTest::newRow("plain HTTP to this computer") << "http://127.0.0.1:4100"
                                                 << "http://127.0.0.1:4100";
    QTest::newRow("plain HTTP to another") << "http://192.168.1.20:4100"
                                           << "";
    QTest::newRow("no scheme") << "192.168.1.20:4100"
                               << "";
    // Only a bare slash may follow the port. Anything longer is refused rather than cut off.
    QTest::newRow("a path") << "https://192.168.1.20:4100/api"
                            << "";
    QTest::newRow("a query") << "https://192.168.1.20:4100?x=1"
                             << "";
    QTest::newRow("a user") << "https://owner@192.168.1.20:4100"
                            << "";
    QTest::newRow("nothing") << ""
                             << "";
    QTest::newRow("another scheme") << "ftp://192.168.1.20"
                                    << "";
}

void ServiceChoiceTest::aTypedAddressIsReadStrictly() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    const TypedServiceUrl read = readServiceUrl(typed);
    if (kept.isEmpty()) {
        QVERIFY(!read.url);
        // Only the start of the sentence is compared, so the example address that ends it can
        // change without touching this test.
        QVERIFY(read.problem.startsWith("Enter the service's address as https://host:port"));
    } else {
        // The fallback text turns a wrongly refused address into a readable mismatch, instead of
        // reading an empty optional.
        QCOMPARE(read.url.value_or("<refused>"), kept);
    }
}

// The sources are added from the weakest to the strongest and none is taken away, so each
// comparison shows the new one winning over all those before it.
void ServiceChoiceTest::theCommandLineWinsOverTheEnvironmentWhichWinsOverTheChoice() {
    MemoryPreferencesStore preferences;
    // Built empty rather than from the system, so a variable set on the machine that runs the test
    // cannot change the result.
    QProcessEnvironment environment;
    const QStringList plain{"brisklane"};
    QCOMPARE(chosenServiceUrl(plain, environment, preferences), defaultApiBaseUrl());
    keepChosenServiceUrl(preferences, "https://chosen:4100");
    QCOMPARE(chosenServiceUrl(plain, environment, preferences), QString("https://chosen:4100"));
    environment.insert("BRISKLANE_SERVICE_URL", "https://environment:4100");
    QCOMPARE(chosenServiceUrl(plain, environment, preferences),
             QString("https://environment:4100"));
    QCOMPARE(
        chosenServiceUrl({"brisklane", "--service", "https://line:4100"}, environment, preferences),
        QString("https://line:4100"));
    // The option is also read when its value is joined to it by an equals sign.
    QCOMPARE(
        chosenServiceUrl({"brisklane", "--service=https://line:4100"}, environment, preferences),
        QString("https://line:4100"));
}

// Scheme, host and port must all fit: HTTPS on loopback fails, and so does port 4101 on the right
// host.
void ServiceChoiceTest::onlyPlainLoopbackOnTheLocalPortIsTheOwnService() {
    QVERIFY(isOwnService(ownServiceUrl()));
    QVERIFY(isOwnService("http://localhost:4100"));
    QVERIFY(isOwnService("http://[::1]:4100"));
    QVERIFY(!isOwnService("https://127.0.0.1:4100"));
    QVERIFY(!isOwnService("http://127.0.0.1:4101"));
    QVERIFY(!isOwnService("http://192.168.1.20:4100"));
    QVERIFY(!isOwnService("https://pos.example.com"));
}

void ServiceChoiceTest::aPinnedCertificateIsKeptPerAddress() {
    const testing::TestCertificates certificates;
    QFile file(QString::fromStdString(certificates.serviceFiles().certFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QSslCertificate certificate(file.readAll(), QSsl::Pem);
    // Without this check a null certificate would equal the empty fallback used below, and the
    // comparison would pass with nothing pinned.
    QVERIFY(!certificate.isNull());

    MemoryPreferencesStore preferences;
    QVERIFY(!pinnedCertificate(preferences, "https://a:4100"));
    pinCertificate(preferences, "https://a:4100", certificate);
    QCOMPARE(pinnedCertificate(preferences, "https://a:4100").value_or(QSslCertificate()),
             certificate);
    QVERIFY(!pinnedCertificate(preferences, "https://b:4100"));
    // Pinning no certificate removes the pin that the address had.
    pinCertificate(preferences, "https://a:4100", std::nullopt);
    QVERIFY(!pinnedCertificate(preferences, "https://a:4100"));
    // Stored text that cannot be parsed counts as no pin at all.
    preferences.setValue("brisklane_service_pins", "not json");
    QVERIFY(!pinnedCertificate(preferences, "https://a:4100"));
}

QTEST_GUILESS_MAIN(ServiceChoiceTest)
#include "test_service_choice.moc"

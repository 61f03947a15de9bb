// The till over HTTPS: the real ApiClient against the real service, which it trusts only when
// the service's certificate comes from the authority it trusts and names the address it called.

#include "api/api_client.h"
#include "api/network_error.h"
#include "api/service_tls.h"
#include "core_await.h"
#include "support/test_certificates.h"
#include "support/test_server.h"

#include <QFile>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

// Without the file no row could mean anything, so qFatal ends the whole run.
QByteArray fileText(const std::filesystem::path& path) {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", path.c_str());
    return file.readAll();
}

} // namespace

class ServiceTlsTest : public QObject {
    Q_OBJECT

private slots:
    void onlyAVerifiedCertificateIsAccepted_data();
    void onlyAVerifiedCertificateIsAccepted();
};

// The first row is the accepted case, and each other row changes one thing. Two keep the matching
// address and change the trusted authority; the last keeps the right authority and changes the
// name, so just the name check can refuse it.
void ServiceTlsTest::onlyAVerifiedCertificateIsAccepted_data() {
    QTest::addColumn<QString>("subjectAltName"); // whom the service's certificate is for
    QTest::addColumn<QString>("trust");          // "own" or "other" authority, "" the system's
    QTest::addColumn<QString>("expectedReason"); // Qt's reason in the refusal; empty: accepted

    const QString loopback = "IP:127.0.0.1";
    const QString own = "own";
    // A piece of the reason text, looked for with contains(), so the words around it may differ.
    const QString unknownIssuer = "issuer certificate of a locally looked up certificate";
    QTest::newRow("the service's own authority") << loopback << own << QString();
    QTest::newRow("the system's trust store") << loopback << QString() << unknownIssuer;
    QTest::newRow("another authority") << loopback << QString("other") << unknownIssuer;
    QTest::newRow("a certificate for another name")
        << QString("DNS:pos.example.com") << own << QString("host name did not match");
}

void ServiceTlsTest::onlyAVerifiedCertificateIsAccepted() {
    QFETCH(QString, subjectAltName);
    QFETCH(QString, trust);
    QFETCH(QString, expectedReason);
    const TestCertificates certificates(subjectAltName.toStdString());
    // A second set with its own authority, which has not signed the certificate that the server
    // presents.
    const TestCertificates other;
    // Declared before the client, so the server is still running when the client is destroyed.
    const TestServer server(certificates.serviceFiles());
    // An empty PEM stands for the system's trust store, which doesn't know the test authority.
    const QByteArray caPem = trust == "own"     ? fileText(certificates.caFile())
                             : trust == "other" ? fileText(other.caFile())
                                                : QByteArray();

    ApiClient client(std::nullopt, "till-654321", QString::fromStdString(server.baseUrl()));
    QVERIFY(client.baseUrl().startsWith("https://"));
    // Set before the first request, so that its handshake already uses this trust.
    client.setTlsConfiguration(tlsConfigurationFor(caPem));
    // Holds the error if the call fails and is empty if it succeeds.
    const auto refused = awaitError<NetworkError>(client.setupStatus());

    if (expectedReason.isEmpty()) {
        // The message is read just when there is an error to read it from.
        QVERIFY2(!refused, refused ? qPrintable(refused->message()) : "");
        return;
    }
    QVERIFY(refused);
    const QString message = refused->message();
    // The refusal has to name the certificate as the cause, so a server that can't be reached
    // doesn't pass for one.
    QVERIFY2(message.startsWith("The service's certificate could not be verified: "),
             qPrintable(message));
    QVERIFY2(message.contains(expectedReason), qPrintable(message));
    QVERIFY2(message.endsWith('.'), qPrintable(message));
}

QTEST_GUILESS_MAIN(ServiceTlsTest)
#include "test_service_tls.moc"

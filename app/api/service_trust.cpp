#include "api/service_trust.h"

#include "common/certificate_fingerprint.h"

#include <QCryptographicHash>

namespace brisklane {

namespace {

const auto kPinAttribute = static_cast<QNetworkRequest::Attribute>(QNetworkRequest::User + 1);

} // namespace

QSslConfiguration ServiceTrust::configuration() const {
    if (!pinned)
        return authorities;
    // The pinned certificate is its own authority: no other is consulted, so any other
    // certificate fails its check and comes to the transport as one to refuse.
    QSslConfiguration tls = authorities;
    tls.setCaCertificates({*pinned});
    return tls;
}

QString differentCertificateSentence() {
    return QStringLiteral("The shop's service shows a different certificate than when this till "
                          "joined it. Ask the owner before you go on.");
}

QString certificateFingerprint(const QSslCertificate& certificate) {
    const QByteArray digest = certificate.digest(QCryptographicHash::Sha256);
    return QString::fromStdString(
        groupedFingerprint(std::string_view(digest.constData(), digest.size())));
}

void attachPin(QNetworkRequest& request, const std::optional<QSslCertificate>& pinned) {
    if (pinned)
        request.setAttribute(kPinAttribute, pinned->toPem());
}

std::optional<QSslCertificate> pinOf(const QNetworkRequest& request) {
    const QByteArray pem = request.attribute(kPinAttribute).toByteArray();
    if (pem.isEmpty())
        return std::nullopt;
    return QSslCertificate(pem, QSsl::Pem);
}

} // namespace brisklane

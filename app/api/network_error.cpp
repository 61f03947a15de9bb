/*
 * Builds the errors for requests that got no whole answer. The text is kept as UTF-8 in
 * std::runtime_error, which copies it, so the temporary bytes may go; message() decodes it again
 * and must use the same encoding.
 */
#include "api/network_error.h"

namespace brisklane {

NetworkError::NetworkError(const QString& message)
    : std::runtime_error(message.toUtf8().constData()) {}

NetworkError NetworkError::deadlinePassed() {
    return NetworkError(QStringLiteral("The service did not answer in time."));
}

NetworkError NetworkError::answerTooLarge() {
    return NetworkError(QStringLiteral("The service's answer was too large to read."));
}

NetworkError NetworkError::answerCutShort() {
    return NetworkError(QStringLiteral("The service's answer was cut short."));
}

CertificateError::CertificateError(const QString& message, QSslCertificate certificate,
                                   bool notThePinnedOne)
    : NetworkError(message)
    , m_certificate(std::move(certificate))
    , m_notThePinnedOne(notThePinnedOne) {}

} // namespace brisklane

/*
 * Builds the TLS settings for service requests and words certificate failures for people. A
 * non-empty CA text from the build replaces the default authorities instead of adding to them; an
 * empty one keeps Qt's defaults.
 */
#include "api/service_tls.h"

#include "build_config.h"

#include <QSslCertificate>
#include <QStringList>

namespace brisklane {

QSslConfiguration serviceTlsConfiguration() {
    return tlsConfigurationFor(QByteArray(build::apiCaPem));
}

QSslConfiguration tlsConfigurationFor(const QByteArray& caPem) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Also stops Qt from consulting the system's store on demand.
    if (!caPem.isEmpty())
        tls.setCaCertificates(QSslCertificate::fromData(caPem, QSsl::Pem));
    return tls;
}

QString certificateRefusal(const QList<QSslError>& errors) {
    QStringList reasons;
    for (const QSslError& error : errors) {
        // Several errors can share one text, so each reason is listed once, in first-seen order.
        if (!reasons.contains(error.errorString()))
            reasons.append(error.errorString());
    }
    return QStringLiteral("The service's certificate could not be verified: %1.")
        .arg(reasons.join(QStringLiteral("; ")));
}

} // namespace brisklane

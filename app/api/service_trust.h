#pragma once

#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <optional>

namespace brisklane {

/// Which certificates the till takes from its service: one the authorities trust (the system's
/// store, or the one the till was built with), or, for a service the till joined by checking its
/// fingerprint, that certificate alone, whatever the authorities say.
struct ServiceTrust {
    QSslConfiguration authorities;
    std::optional<QSslCertificate> pinned;

    /// The TLS settings of a request under this trust.
    QSslConfiguration configuration() const;
};

/// The sentence for a service whose certificate is not the one pinned when the till joined it.
QString differentCertificateSentence();

/// The certificate's SHA-256 fingerprint as the service prints it: hex digits in groups of four.
QString certificateFingerprint(const QSslCertificate& certificate);

/// Carries the pinned certificate on a request, for the transport to hold the peer's against.
void attachPin(QNetworkRequest& request, const std::optional<QSslCertificate>& pinned);
/// The pinned certificate a request carries, if any.
std::optional<QSslCertificate> pinOf(const QNetworkRequest& request);

} // namespace brisklane

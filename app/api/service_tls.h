#pragma once

#include <QByteArray>
#include <QList>
#include <QSslConfiguration>
#include <QSslError>
#include <QString>

namespace brisklane {

/// The TLS settings of every request to the service: tlsConfigurationFor() the certificate
/// authority the till was built with (BRISKLANE_API_CA_FILE, embedded), if any.
QSslConfiguration serviceTlsConfiguration();

/// TLS settings that trust only the certificate authorities in `caPem` (PEM text; one that holds
/// none trusts nothing), or Qt's default, the system's trust store, when it is empty. Tests give
/// theirs here.
QSslConfiguration tlsConfigurationFor(const QByteArray& caPem);

/// The sentence for a service whose certificate failed verification, with Qt's reasons.
QString certificateRefusal(const QList<QSslError>& errors);

} // namespace brisklane

#pragma once

#include <QSslCertificate>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// "Check this service's certificate": the fingerprint of the certificate a service shows, in
/// groups of four hex digits, for the person at the till to compare with the one its owner reads
/// on the service's computer. True only on "The fingerprints match".
QCoro::Task<bool> confirmCertificate(QWidget* parent, QSslCertificate certificate);

} // namespace brisklane

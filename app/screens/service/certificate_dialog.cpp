/*
 * Shows a certificate's fingerprint in a confirmation dialog and passes the person's answer back
 * to the awaiting caller.
 */
#include "screens/service/certificate_dialog.h"

#include "api/service_trust.h"
#include "components/confirm_dialog.h"

#include <QFontDatabase>
#include <QLabel>

namespace brisklane {

QCoro::Task<bool> confirmCertificate(QWidget* parent, QSslCertificate certificate) {
    auto* fingerprint = new QLabel(certificateFingerprint(certificate));
    fingerprint->setObjectName(QStringLiteral("certificateFingerprint"));
    // Equal character widths keep the groups aligned, which makes comparing by eye easier.
    fingerprint->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    fingerprint->setWordWrap(true);
    // Lets the fingerprint be copied, while keeping it read-only.
    fingerprint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    co_return co_await confirmWithDetail(
        parent, QStringLiteral("Check this service's certificate"),
        QStringLiteral("Compare it with the fingerprint the shop's service shows. They must be "
                       "the same."),
        fingerprint, QStringLiteral("Cancel"), QStringLiteral("The fingerprints match"));
}

} // namespace brisklane

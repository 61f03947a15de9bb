#pragma once

#include "api/call_limits.h"

#include <QSslCertificate>
#include <QString>

namespace brisklane {

/// How long a check of a service's address may take: a service on the shop's network answers at
/// once, and a few seconds leave room for a slow Wi-Fi without a wrong address feeling like a
/// hang.
inline constexpr CallLimits kServiceCheckLimits{std::chrono::seconds(8), 64 * 1024};

/// What a till found at a service's address before joining it.
struct ServiceCheck {
    enum class Outcome {
        Ready,                // it answers, its certificate is trusted, and it is set up
        NotSetUp,             // it answers but has no business yet
        UnknownCertificate,   // no authority trusts its certificate: its fingerprint decides
        DifferentCertificate, // not the certificate pinned for the address when it was joined
        NoAnswer,             // nothing answers there, or not as a service does
    };
    Outcome outcome = Outcome::NoAnswer;
    /// The certificate the service showed (TLS only).
    QSslCertificate certificate;
    /// Why it did not answer, as the network layer says.
    QString reason;
};

} // namespace brisklane

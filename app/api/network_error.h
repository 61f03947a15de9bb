#pragma once

#include <QSslCertificate>
#include <QString>
#include <stdexcept>

namespace brisklane {

/// A request that got no whole answer from the service (refused connection, name lookup, TLS,
/// I/O, an answer cut short, too slow or too large); its text is the network layer's own error
/// text, or one of the till's sentences below for what the till itself stops.
class NetworkError : public std::runtime_error {
public:
    explicit NetworkError(const QString& message);

    /// The call ran past its deadline.
    static NetworkError deadlinePassed();
    /// The answer grew past the call's size limit.
    static NetworkError answerTooLarge();
    /// The connection ended before the whole answer came.
    static NetworkError answerCutShort();

    QString message() const { return QString::fromUtf8(what()); }
};

/// A service whose certificate the till does not take: one no authority trusts (it may still be
/// joined by its fingerprint), or not the one pinned when the till joined it.
class CertificateError : public NetworkError {
public:
    CertificateError(const QString& message, QSslCertificate certificate, bool notThePinnedOne);

    /// The certificate the service showed.
    const QSslCertificate& certificate() const { return m_certificate; }
    bool notThePinnedOne() const { return m_notThePinnedOne; }

private:
    QSslCertificate m_certificate;
    bool m_notThePinnedOne;
};

} // namespace brisklane

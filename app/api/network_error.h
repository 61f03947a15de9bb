#pragma once

#include <QString>
#include <stdexcept>

namespace brisklane {

/// A request that got no answer from the service (refused connection, name lookup, TLS, I/O);
/// its text is the network layer's own error text.
class NetworkError : public std::runtime_error {
public:
    explicit NetworkError(const QString& message);

    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace brisklane

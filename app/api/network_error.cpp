#include "api/network_error.h"

namespace brisklane {

NetworkError::NetworkError(const QString& message)
    : std::runtime_error(message.toUtf8().constData()) {}

} // namespace brisklane

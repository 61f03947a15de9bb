/*
 * Builds the refusal once, keeping its text in both forms.
 */
#include "api/api_exception.h"

#include <utility>

namespace brisklane {

// m_what reads m_message, because the parameter has already been moved from.
ApiException::ApiException(QString message, std::optional<int> statusCode)
    : m_message(std::move(message))
    , m_statusCode(statusCode)
    , m_what(m_message.toUtf8()) {}

} // namespace brisklane

/*
 * Picks the text to show by the exception's actual type, so callers can catch std::exception.
 */
#include "api/error_text.h"

#include "api/api_exception.h"

namespace brisklane {

QString errorText(const std::exception& error) {
    if (const auto* refusal = dynamic_cast<const ApiException*>(&error))
        return refusal->message();
    return QString::fromUtf8(error.what());
}

} // namespace brisklane

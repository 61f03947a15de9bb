/*
 * Sorts a failed call by the exception's type, then by its HTTP status.
 */
#include "api/outage.h"

#include "api/api_exception.h"
#include "api/network_error.h"

namespace brisklane {

bool isOutage(const std::exception& error) {
    if (dynamic_cast<const CertificateError*>(&error))
        return false;
    if (dynamic_cast<const NetworkError*>(&error))
        return true;
    const auto* refusal = dynamic_cast<const ApiException*>(&error);
    // A refusal without a status counts as 0, so only 500 and up pass.
    return refusal && refusal->statusCode().value_or(0) >= 500;
}

} // namespace brisklane

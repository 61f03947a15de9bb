/*
 * Turns the oldest error in OpenSSL's queue into text; a system error carries an errno, so the C++
 * library words it instead of OpenSSL.
 */
#include "transport/openssl_error.h"

#include <openssl/err.h>
#include <system_error>

namespace brisklane::server::transport {

std::string openSslReason() {
    const unsigned long code = ERR_peek_error();
    ERR_clear_error();
    if (ERR_SYSTEM_ERROR(code))
        return std::generic_category().message(ERR_GET_REASON(code));
    const char* reason = ERR_reason_error_string(code);
    return reason ? reason : "unknown error";
}

} // namespace brisklane::server::transport

/*
 * Turns a thrown std::exception into a returned sentence, so callers can branch without a try; the
 * answer itself is dropped.
 */
#include "sessions/refusal_of.h"

#include "api/error_text.h"
#include "api/json.h"

namespace brisklane {

QCoro::Task<std::optional<QString>> refusalOf(QCoro::Task<Json> request) {
    try {
        co_await std::move(request);
    } catch (const std::exception& error) {
        co_return errorText(error);
    }
    co_return std::nullopt;
}

} // namespace brisklane

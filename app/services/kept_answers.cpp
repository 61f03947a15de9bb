/*
 * Fetches an answer from the service and keeps it, falling back to the copy kept last during an
 * outage.
 */
#include "services/kept_answers.h"

#include "api/api_client.h"
#include "api/outage.h"
#include "services/offline_cache.h"
#include "state/app_state.h"

#include <exception>

namespace brisklane {

QCoro::Task<QByteArray> fetchKept(AppState& state, QString name, QString path) {
    const OfflineCache& cache = *state.offlineCache();
    // Offline with nothing kept still goes on to the request, which then supplies the error to
    // throw.
    if (state.isOffline())
        if (auto kept = cache.kept(name))
            co_return *kept;
    std::exception_ptr failure;
    try {
        QByteArray answer = co_await state.api()->getText(path);
        cache.keep(name, answer);
        co_return answer;
    } catch (const std::exception& error) {
        if (!isOutage(error))
            throw;
        // Held so the original error can be rethrown after the handler has ended.
        failure = std::current_exception();
    }
    if (auto kept = cache.kept(name))
        co_return *kept;
    std::rethrow_exception(failure);
}

} // namespace brisklane

/*
 * Finishes the back-end check before bootstrap can send its first service request.
 */
#include "services/startup.h"

#include "state/app_state.h"

namespace brisklane {

QCoro::Task<> startup(AppState& state, LocalServerOptions options) {
    co_await ensureLocalServerRunning(std::move(options));
    co_await state.bootstrap();
}

} // namespace brisklane

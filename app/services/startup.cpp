#include "services/startup.h"

#include "state/app_state.h"
#include "state/service_choice.h"

namespace brisklane {

QCoro::Task<> startup(AppState& state, LocalServerOptions options) {
    if (isOwnService(state.serviceUrl(), options.port)) {
        // Also later: a call that cannot connect to it starts it again.
        state.keepOwnServiceWith([options] { return ensureLocalServerRunning(options); });
        co_await ensureLocalServerRunning(std::move(options));
        co_await state.bootstrap();
        co_return;
    }
    const bool answers = co_await state.waitForService();
    if (answers)
        co_await state.bootstrap();
    else if (state.serviceMissing())
        co_await state.resumeOffline();
}

} // namespace brisklane

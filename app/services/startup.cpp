#include "services/startup.h"

#include "state/app_state.h"
#include "state/service_choice.h"

namespace brisklane {

QCoro::Task<> startup(AppState& state, LocalServerOptions options) {
    if (isOwnService(state.serviceUrl(), options.port)) {
        co_await ensureLocalServerRunning(std::move(options));
    } else {
        const bool answers = co_await state.waitForService();
        if (!answers)
            co_return;
    }
    co_await state.bootstrap();
}

} // namespace brisklane

/*
 * Awaits a load and reflects its outcome in the banner, through a pointer that turns null if the
 * banner is destroyed during the wait.
 */
#include "components/load_failure.h"

#include "components/error_banner.h"
#include "components/error_text.h"

#include <QPointer>

namespace brisklane {

QCoro::Task<> loadShowingFailure(QCoro::Task<> load, ErrorBanner* banner) {
    const QPointer shown{banner};
    try {
        co_await std::move(load);
        if (shown)
            shown->clear();
    } catch (const std::exception& error) {
        if (shown)
            shown->setMessage(errorText(error));
    }
}

} // namespace brisklane

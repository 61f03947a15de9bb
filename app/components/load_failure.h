#pragma once

#include <qcoro/qcorotask.h>

namespace brisklane {

class ErrorBanner;

/// Awaits a screen's load: a failure shows its text in `banner` and leaves the screen as it was,
/// a success hides the banner. Never throws; does nothing more once the banner is gone.
QCoro::Task<> loadShowingFailure(QCoro::Task<> load, ErrorBanner* banner);

} // namespace brisklane

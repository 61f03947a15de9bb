#pragma once

#include "services/local_server.h"

#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// Start-up: make sure the local back-end runs, then bootstrap the state. An error before the
/// back-end is migrated (no application-support folder, unusable secret file) ends it before
/// bootstrap; the caller reports it and the window goes on to the login page.
QCoro::Task<> startup(AppState& state, LocalServerOptions options);

} // namespace brisklane

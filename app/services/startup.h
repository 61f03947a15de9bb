#pragma once

#include "services/local_server.h"

#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// Start-up: make sure this computer's own service runs when the till uses it (and runs again
/// whenever a call cannot connect to it), or wait for the shop's service it uses instead
/// (starting nothing here), then bootstrap the state. A shop's service that never answers ends it
/// before bootstrap: the till resumes offline when it can, else the state says why. An error
/// before the own service is migrated (no application-support folder, unusable secret file) ends
/// it before bootstrap; the caller reports it and the window goes on to the login page.
QCoro::Task<> startup(AppState& state, LocalServerOptions options);

} // namespace brisklane

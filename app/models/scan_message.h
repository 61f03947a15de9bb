#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// The line shown after a successful attendance scan: the member's name from the answer (the
/// code as typed when it has none), then " clocked in." for an "IN" action and " clocked out."
/// for any other.
QString scanMessage(const Json& answer, const QString& typed);

} // namespace brisklane

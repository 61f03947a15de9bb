#pragma once

#include "api/json_fwd.h"

#include <QString>

namespace brisklane {

/// An optional text of a request body: the input trimmed, or null when it trims to empty.
Json trimmedOrNull(const QString& text);

} // namespace brisklane

#pragma once

#include "api/json_fwd.h"

#include <QString>
#include <optional>

namespace brisklane {

/// The text, or null when there is none.
Json textOrNull(const std::optional<QString>& text);

/// The text, or null when it is empty.
Json nonEmptyTextOrNull(const QString& text);

/// An optional input of a request body: trimmed, or null when it trims to empty.
Json trimmedOrNull(const QString& text);

} // namespace brisklane

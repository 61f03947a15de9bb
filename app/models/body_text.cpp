/*
 * Prepares optional typed text for a request; blanks inside the text stay.
 */
#include "models/body_text.h"

#include "api/json.h"

namespace brisklane {

Json trimmedOrNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? Json(nullptr) : Json(trimmed.toStdString());
}

} // namespace brisklane

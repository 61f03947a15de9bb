/*
 * Turns optional texts into JSON strings or null for request bodies.
 */
#include "models/body_values.h"

#include "api/json.h"

namespace brisklane {

Json textOrNull(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json(nullptr);
}

// Nothing is trimmed here, so a text of blanks alone is sent as it is.
Json nonEmptyTextOrNull(const QString& text) {
    return text.isEmpty() ? Json(nullptr) : Json(text.toStdString());
}

Json trimmedOrNull(const QString& text) {
    return nonEmptyTextOrNull(text.trimmed());
}

} // namespace brisklane

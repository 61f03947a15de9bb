/*
 * Words the result of an attendance scan from the service's answer.
 */
#include "models/scan_message.h"

#include "models/record_reading.h"

namespace brisklane {

QString scanMessage(const Json& answer, const QString& typed) {
    const Json* staff = reading::objectOrNull(answer, "staff");
    const std::optional<QString> name = staff ? reading::textOrNone(*staff, "name") : std::nullopt;
    // The object test must come first, because value() throws on other JSON. A missing action
    // compares as null and reads as clocked out.
    const bool clockIn = answer.is_object() && answer.value("action", Json()) == "IN";
    return name.value_or(typed) +
           (clockIn ? QStringLiteral(" clocked in.") : QStringLiteral(" clocked out."));
}

} // namespace brisklane

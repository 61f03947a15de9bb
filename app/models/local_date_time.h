#pragma once

#include <QString>
#include <optional>

namespace brisklane {

/// A typed calendar date, with a time of day when one is given, written back as an ISO 8601
/// local date-time without zone and with milliseconds: "2025-03-31" gives
/// "2025-03-31T00:00:00.000", "2025-03-31 14:05" gives "2025-03-31T14:05:00.000". Dashes and
/// colons may be left out ("20250331"). None for any other text and for a date or time that
/// does not exist (2025-02-30, 25:00); nothing around the text is skipped.
std::optional<QString> isoLocalDateTime(const QString& text);

} // namespace brisklane

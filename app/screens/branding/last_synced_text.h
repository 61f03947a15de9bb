#pragma once

#include <QString>
#include <optional>

namespace brisklane {

/// The cloud sync card's line: "Never synced yet." without a moment, otherwise "Last synced: "
/// and the ISO 8601 moment in local time as YYYY-MM-DD HH:MM:SS.mmm, with three more digits when
/// it has microseconds. A text that is no such moment is shown as written.
QString lastSyncedText(const std::optional<QString>& lastSyncedAt);

} // namespace brisklane

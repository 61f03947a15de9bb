/*
 * Turns one JSON object of the activity log into an entry.
 */
#include "models/activity_log_entry.h"

#include "models/record_reading.h"

namespace brisklane {

using namespace reading;

ActivityLogEntry ActivityLogEntry::fromJson(const Json& json) {
    requireObject(json);
    // An entry can come without a terminal or metadata; the other members go through the plain
    // text reader.
    ActivityLogEntry entry{
        .actorName = text(json, "actorName"),
        .action = text(json, "action"),
        .terminalId = textOrNone(json, "terminalId"),
        .metadata = textOrNone(json, "metadata"),
        .createdAt = text(json, "createdAt"),
    };
    // Read, not kept.
    text(json, "id");
    return entry;
}

} // namespace brisklane

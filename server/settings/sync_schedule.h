#pragma once

#include "db/fwd.h"

#include <optional>
#include <string>
#include <vector>

namespace brisklane::server::settings {

/// What cloud sync reads of one business's settings.
struct SyncSchedule {
    std::string tenantId;
    bool enabled = true;
    int intervalMinutes = 120;
    bool fullyOffline = false;
    std::optional<std::string> lastSyncedAt;
};

std::vector<SyncSchedule> syncSchedules(soci::session& sql);
std::optional<SyncSchedule> syncScheduleOf(soci::session& sql, const std::string& tenantId);

/// Records a copy that reached the cloud dashboard at `at` (ISO 8601 UTC). The service calls it
/// through SettingsStore, which keeps what requests read in step.
void recordSync(soci::session& sql, const std::string& tenantId, const std::string& at);

} // namespace brisklane::server::settings

/*
 * Gives cloud sync its view of the settings table and records when a sync succeeded. Both readers
 * share one query, for every business or for a single one, and turn its columns into SyncSchedule
 * values.
 */
#include "settings/sync_schedule.h"

#include "db/values.h"

#include <soci/soci.h>

namespace brisklane::server::settings {

namespace {

// Every business's schedule, or the one of `tenantId` when given.
std::vector<SyncSchedule> select(soci::session& sql, const std::optional<std::string>& tenantId) {
    const std::string tenant = tenantId.value_or("");
    // At 1 the OR holds for every row and the tenant is irrelevant; at 0 the tenant alone decides.
    const int everyTenant = tenantId ? 0 : 1;
    SyncSchedule row;
    int enabled = 1;
    std::string offlineMode;
    db::NullableText lastSyncedAt;
    soci::statement st =
        (sql.prepare << "SELECT tenant_id, cloud_sync_enabled, sync_interval_minutes, "
                        "offline_mode, last_synced_at FROM settings WHERE tenant_id = :tenant OR "
                        ":every = 1",
         soci::use(tenant), soci::use(everyTenant), soci::into(row.tenantId), soci::into(enabled),
         soci::into(row.intervalMinutes), soci::into(offlineMode), db::into(lastSyncedAt));
    st.execute();
    std::vector<SyncSchedule> schedules;
    while (st.fetch()) {
        // row is reused between fetches, so each derived field is set anew every time before the
        // copy is stored.
        row.enabled = enabled != 0;
        row.fullyOffline = offlineMode == "FULLY_OFFLINE";
        row.lastSyncedAt = lastSyncedAt.optional();
        schedules.push_back(row);
    }
    return schedules;
}

} // namespace

std::vector<SyncSchedule> syncSchedules(soci::session& sql) {
    return select(sql, std::nullopt);
}

std::optional<SyncSchedule> syncScheduleOf(soci::session& sql, const std::string& tenantId) {
    auto schedules = select(sql, tenantId);
    // A business without a settings row has no schedule, rather than a default one.
    if (schedules.empty())
        return std::nullopt;
    return schedules.front();
}

// For a tenant without a settings row this updates nothing and reports no error.
void recordSync(soci::session& sql, const std::string& tenantId, const std::string& at) {
    sql << "UPDATE settings SET last_synced_at = :at WHERE tenant_id = :tenant", soci::use(at),
        soci::use(tenantId);
}

} // namespace brisklane::server::settings

#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"
#include "settings/settings_cache.h"

#include <memory>
#include <string>

namespace brisklane::server::settings {

/// The business settings as the service reads and changes them. Every screen reads them and they
/// change a few times a year, so a record once read is kept in memory; every write of the
/// settings goes through here and forgets the record once it has committed, so that the next read
/// after a save answered reads the change. Writes from outside this process go unseen: one
/// service process serves a database (db::claimSoleService), and migrations run before it starts
/// (it refuses a schema behind its own).
class SettingsStore {
public:
    explicit SettingsStore(db::Database& db);

    /// The record with its answer text; refused (NotFound) for a business without settings.
    std::shared_ptr<const CachedSettings> read(const std::string& tenantId);
    /// Checks and saves the changes as updateSettings does; gives the updated record.
    Json update(const activity::Actor& actor, const Json& changes);
    /// Records a copy that reached the cloud dashboard at `at` (ISO 8601 UTC).
    void recordSync(const std::string& tenantId, const std::string& at);
    /// Called once all data was replaced (an import): every record is read afresh.
    void dataReplaced();

private:
    db::Database& m_db;
    SettingsCache m_cache;
};

} // namespace brisklane::server::settings

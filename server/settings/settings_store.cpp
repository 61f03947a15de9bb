#include "settings/settings_store.h"

#include "core/json_text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "settings/business_settings.h"
#include "settings/sync_schedule.h"

namespace brisklane::server::settings {

namespace {

// Forgets the business's record when the write ends, whether it went through or not: a commit
// whose answer was lost may still have been made, and forgetting costs no more than one read.
// Declared before the transaction, so it forgets after the transaction has ended.
class ForgetOnExit {
public:
    ForgetOnExit(SettingsCache& cache, const std::string& tenantId)
        : m_cache(cache)
        , m_tenantId(tenantId) {}
    ~ForgetOnExit() { m_cache.forget(m_tenantId); }
    ForgetOnExit(const ForgetOnExit&) = delete;
    ForgetOnExit& operator=(const ForgetOnExit&) = delete;

private:
    SettingsCache& m_cache;
    const std::string& m_tenantId;
};

} // namespace

SettingsStore::SettingsStore(db::Database& db)
    : m_db(db) {}

std::shared_ptr<const CachedSettings> SettingsStore::read(const std::string& tenantId) {
    if (auto cached = m_cache.find(tenantId))
        return cached;
    const auto readSince = m_cache.generation();
    Json record;
    {
        auto sql = m_db.lease();
        record = readSettings(*sql, tenantId);
    }
    auto settings = std::make_shared<CachedSettings>();
    settings->answer = answerText(Json{{"settings", record}});
    settings->record = std::move(record);
    m_cache.store(tenantId, settings, readSince);
    return settings;
}

Json SettingsStore::update(const activity::Actor& actor, const Json& changes) {
    const ForgetOnExit forget(m_cache, actor.tenantId);
    return updateSettings(m_db, actor, changes);
}

void SettingsStore::recordSync(const std::string& tenantId, const std::string& at) {
    const ForgetOnExit forget(m_cache, tenantId);
    db::WriteTransaction tx(m_db);
    settings::recordSync(*tx, tenantId, at);
    tx.commit();
}

void SettingsStore::dataReplaced() {
    m_cache.forgetAll();
}

} // namespace brisklane::server::settings

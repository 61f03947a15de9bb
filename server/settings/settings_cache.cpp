/*
 * Keeps settings records in memory under a shared lock for lookups and an exclusive one for
 * changes, with a counter that turns away outdated reads.
 */
#include "settings/settings_cache.h"

#include <mutex>

namespace brisklane::server::settings {

std::shared_ptr<const CachedSettings> SettingsCache::find(const std::string& tenantId) const {
    const std::shared_lock lock(m_mutex);
    const auto it = m_settings.find(tenantId);
    return it == m_settings.end() ? nullptr : it->second;
}

SettingsCache::Generation SettingsCache::generation() const {
    const std::shared_lock lock(m_mutex);
    return m_generation;
}

void SettingsCache::store(const std::string& tenantId,
                          std::shared_ptr<const CachedSettings> settings, Generation readSince) {
    const std::unique_lock lock(m_mutex);
    // The counter covers all businesses, so forgetting one also drops another's read in progress,
    // which costs one more read.
    if (readSince == m_generation)
        m_settings.insert_or_assign(tenantId, std::move(settings));
}

void SettingsCache::forget(const std::string& tenantId) {
    const std::unique_lock lock(m_mutex);
    // Raised even when no record is held, since a read may be under way.
    ++m_generation;
    m_settings.erase(tenantId);
}

void SettingsCache::forgetAll() {
    const std::unique_lock lock(m_mutex);
    ++m_generation;
    m_settings.clear();
}

} // namespace brisklane::server::settings

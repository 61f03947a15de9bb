#pragma once

#include "core/json.h"

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace brisklane::server::settings {

/// One business's settings record as read, with the text of the answer that gives it.
struct CachedSettings {
    Json record;
    std::string answer; // {"settings": record}
};

/// The settings records that requests read, by business, so that a request does not read them
/// from the database again.
class SettingsCache {
public:
    /// A mark taken before reading a record from the database, for store().
    using Generation = std::uint64_t;

    std::shared_ptr<const CachedSettings> find(const std::string& tenantId) const;
    Generation generation() const;
    /// Keeps a record read since `readSince`, unless one was forgotten meanwhile: that read may
    /// predate the change, and keeping it would undo the change.
    void store(const std::string& tenantId, std::shared_ptr<const CachedSettings> settings,
               Generation readSince);
    void forget(const std::string& tenantId);
    /// Forgets every record: all of them were replaced at once, as by an import.
    void forgetAll();

private:
    mutable std::shared_mutex m_mutex;
    Generation m_generation = 0;
    std::unordered_map<std::string, std::shared_ptr<const CachedSettings>> m_settings;
};

} // namespace brisklane::server::settings

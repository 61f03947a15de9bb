#pragma once

#include "activity/activity_log.h"
#include "core/json.h"
#include "db/fwd.h"
#include "sync/sync_config.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace brisklane::server::settings {
class SettingsStore;
}

namespace brisklane::server::sync {

/// Sends a snapshot of the whole database to the cloud dashboard: on request (syncNow) and, while
/// a business has cloud sync on and is not fully offline, every sync interval by itself on a
/// thread of its own. A copy that fails is tried again after the retry delay; nothing is lost,
/// as each copy is the whole database. Copies go one at a time.
class CloudSync {
public:
    CloudSync(db::Database& db, settings::SettingsStore& settings, CloudSyncConfig config);
    ~CloudSync();
    CloudSync(const CloudSync&) = delete;
    CloudSync& operator=(const CloudSync&) = delete;

    /// Sends a copy now and gives the settings record with its new lastSyncedAt. Refuses
    /// (Conflict) without a cloud address or in fully offline mode, and (Unreachable) when the
    /// dashboard did not take the copy.
    Json syncNow(const activity::Actor& actor);

private:
    void run();
    void syncWhatIsDue();
    /// Sends the copy and records when; throws Refusal(Unreachable) on failure.
    void send(const std::string& tenantId);

    db::Database& m_db;
    settings::SettingsStore& m_settings;
    CloudSyncConfig m_config;
    std::mutex m_sending;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::chrono::steady_clock::time_point m_retryAt{};
    std::thread m_thread;
};

} // namespace brisklane::server::sync

/*
 * Runs one sync at a time and reports its outcome in m_message. On success the sync time from the
 * answer goes to the settings form first, and then the app state refreshes its settings. m_syncing
 * stays true through that refresh, so further calls to syncNow() are ignored until it ends.
 */
#include "sessions/cloud_sync_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "models/record_reading.h"
#include "sessions/settings_session.h"
#include "state/app_state.h"

namespace brisklane {

namespace {

/// "lastSyncedAt" of the settings that a sync answers with; none when it is absent.
std::optional<QString> syncedAtOf(const Json& answer) {
    // Points into answer, so it is read before returning. A missing settings object gives none,
    // just as a missing time does.
    const Json* settings = reading::objectOrNull(answer, "settings");
    return settings ? reading::textOrNone(*settings, "lastSyncedAt") : std::nullopt;
}

} // namespace

CloudSyncSession::CloudSyncSession(AppState& state, SettingsSession& settings, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_settings(settings) {}

void CloudSyncSession::syncNow() {
    if (!m_syncing)
        runSync();
}

QCoro::Task<> CloudSyncSession::runSync() {
    const QPointer self{this};
    m_syncing = true;
    m_message.reset();
    emit changed();
    try {
        const Json answer = co_await m_state.api()->syncNow();
        if (!self)
            co_return;
        m_settings.showSynced(syncedAtOf(answer));
        m_message = QStringLiteral("Synced just now.");
        // Shows the success at once, before the settings refresh is awaited.
        emit changed();
        co_await m_state.refreshSettings();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_message = QStringLiteral("Sync failed: ") + errorText(error);
    }
    if (!self)
        co_return;
    m_syncing = false;
    emit changed();
}

} // namespace brisklane

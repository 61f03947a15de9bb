/*
 * Uploads database snapshots to the cloud dashboard, from a background thread and on request. The
 * thread in run wakes at intervals, syncWhatIsDue picks the businesses whose interval has passed,
 * and send makes and posts the copy; syncNow calls the same send directly. m_sending is held for a
 * whole copy so that two never overlap, while m_mutex is held only briefly around m_stopping and
 * m_retryAt, which the threads share.
 */
#include "sync/cloud_sync.h"

#include "backup/scratch_file.h"
#include "core/clock.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/sqlite_file.h"
#include "db/transaction.h"
#include "settings/settings_store.h"
#include "settings/sync_schedule.h"

#include <cstdio>
#include <httplib.h>

namespace brisklane::server::sync {

namespace {

constexpr auto kLongestWait = std::chrono::seconds(60);

// "https://cloud.example.com:8443/brisklane" → the client's "https://cloud.example.com:8443"
// and the path "/brisklane" that the upload's path follows.
struct CloudAddress {
    std::string schemeHostPort;
    std::string pathPrefix;
};

CloudAddress splitAddress(const std::string& url) {
    const auto hostStart = url.find("://");
    const auto pathStart = url.find('/', hostStart == std::string::npos ? 0 : hostStart + 3);
    CloudAddress address{url.substr(0, pathStart), ""};
    if (pathStart != std::string::npos)
        address.pathPrefix = url.substr(pathStart);
    while (!address.pathPrefix.empty() && address.pathPrefix.back() == '/')
        address.pathPrefix.pop_back();
    return address;
}

Refusal unreachable(const std::string& why) {
    return Refusal(RefusalKind::Unreachable, why + " It will be tried again later.");
}

// The dashboard's own {"error": …} when it gave one.
std::string refusalText(const httplib::Result& result) {
    // Parsing with exceptions off turns a body that is not JSON, such as a proxy's HTML page, into
    // a value that is no object, so the text falls back to "status 502" or the like.
    const Json body = Json::parse(result->body, nullptr, false);
    if (body.is_object() && body.contains("error") && body["error"].is_string())
        return body["error"].get<std::string>();
    return "status " + std::to_string(result->status);
}

bool isDue(const settings::SyncSchedule& s) {
    if (!s.enabled || s.fullyOffline)
        return false;
    if (!s.lastSyncedAt)
        return true;
    // With an interval of 60 minutes, at 12:00 a copy from 10:59 is due and one from 11:30 is not.
    const auto dueFrom = std::chrono::system_clock::now() - std::chrono::minutes(s.intervalMinutes);
    // ISO 8601 UTC texts of one format order as their times do.
    return *s.lastSyncedAt <= isoTime(dueFrom);
}

} // namespace

CloudSync::CloudSync(db::Database& db, settings::SettingsStore& settings, CloudSyncConfig config)
    : m_db(db)
    , m_settings(settings)
    , m_config(std::move(config)) {
    // Started last, when the members that run uses are ready. Without an address there is no
    // thread, and the destructor has nothing to join.
    if (!m_config.apiUrl.empty())
        m_thread = std::thread([this] { run(); });
}

CloudSync::~CloudSync() {
    {
        // Set under the mutex, so that run cannot check the flag, miss the wake-up and sleep on.
        // The join then waits for a copy under way to end.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

Json CloudSync::syncNow(const activity::Actor& actor) {
    if (m_config.apiUrl.empty())
        throw Refusal(RefusalKind::Conflict, "Cloud sync is not set up for this till.");
    {
        // The block gives the lease back before send takes its own.
        auto sql = m_db.lease();
        const auto schedule = settings::syncScheduleOf(*sql, actor.tenantId);
        if (schedule && schedule->fullyOffline)
            throw Refusal(RefusalKind::Conflict, "Cloud sync is off in fully offline mode.");
    }
    // Goes out whatever the interval or retry time says. If it throws, no activity is logged and
    // the caller gets the refusal.
    send(actor.tenantId);
    db::WriteTransaction tx(m_db);
    activity::appendActivity(*tx, actor, "SETTINGS_SYNC", std::nullopt);
    tx.commit();
    return m_settings.read(actor.tenantId)->record;
}

void CloudSync::run() {
    // A retry delay of 10 seconds wakes the thread every 10; one of 300 still wakes it every 60,
    // so newly due businesses are seen in time.
    const auto wait =
        std::min<std::chrono::steady_clock::duration>(m_config.retryDelay, kLongestWait);
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (std::chrono::steady_clock::now() >= m_retryAt) {
            // The mutex must be free here: send locks it itself, and the destructor needs it to
            // ask for a stop during a copy.
            lock.unlock();
            syncWhatIsDue();
            lock.lock();
        }
        m_wake.wait_for(lock, wait, [this] { return m_stopping; });
    }
}

void CloudSync::syncWhatIsDue() {
    // An exception leaving the thread would end the process. A failed copy ends this round, and
    // the remaining businesses wait for a later one.
    try {
        std::vector<settings::SyncSchedule> schedules;
        {
            auto sql = m_db.lease();
            schedules = settings::syncSchedules(*sql);
        }
        for (const auto& schedule : schedules)
            if (isDue(schedule))
                send(schedule.tenantId);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cloud sync failed: %s\n", e.what());
        std::fflush(stderr);
    }
}

void CloudSync::send(const std::string& tenantId) {
    const std::lock_guard sending(m_sending);
    try {
        const backup::ScratchFile copy(*m_db.sqliteFile(), "sync");
        {
            // The lease lasts only for the snapshot, so the slow upload does not hold a database
            // connection.
            auto sql = m_db.lease();
            db::snapshotToFile(*sql, copy.path());
        }
        const auto address = splitAddress(m_config.apiUrl);
        httplib::Client client(address.schemeHostPort);
        client.set_connection_timeout(10);
        client.set_read_timeout(120);
        client.set_write_timeout(120);
        if (!m_config.caFile.empty())
            client.set_ca_cert_path(m_config.caFile);
        const httplib::Headers headers{{"Authorization", "Bearer " + m_config.key},
                                       {"X-Business-Id", tenantId}};
        const auto result = client.Post(address.pathPrefix + "/api/sync/upload", headers,
                                        copy.read(), "application/octet-stream");
        // An empty result means no HTTP answer came at all, so this check must precede those that
        // read the status.
        if (!result)
            throw unreachable("The cloud dashboard could not be reached (" +
                              httplib::to_string(result.error()) + ").");
        if (result->status == 401)
            throw unreachable("The cloud dashboard refused this till's sync key.");
        if (result->status < 200 || result->status > 299)
            throw unreachable("The cloud dashboard refused the copy: " + refusalText(result) + ".");
        // Recorded only after a 2xx answer, so a business whose copy failed stays due.
        m_settings.recordSync(tenantId, isoNow());
        const std::lock_guard lock(m_mutex);
        m_retryAt = {};
    } catch (...) {
        // Failure on either path, syncNow included, holds the background thread back for the retry
        // delay. The exception goes on to the caller, which reports or logs it.
        const std::lock_guard lock(m_mutex);
        m_retryAt = std::chrono::steady_clock::now() + m_config.retryDelay;
        throw;
    }
}

} // namespace brisklane::server::sync

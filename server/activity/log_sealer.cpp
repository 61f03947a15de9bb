/*
 * Drives the ChainSealer from a background thread on PostgreSQL, pausing between steps according
 * to the last outcome. m_mutex guards just m_stopping; m_sealer needs no lock because the
 * destructor joins the thread before stepping it itself.
 */
#include "activity/log_sealer.h"

#include "db/database.h"
#include "db/engine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace brisklane::server::activity {

namespace {

using namespace std::chrono_literals;

// Entries wait a few milliseconds for their seals, so that each step seals many at once.
constexpr auto kBusyPause = 5ms;
constexpr auto kQuietPause = 200ms;
constexpr auto kFailedPause = 1s;
constexpr auto kDrainTime = 5s;

} // namespace

LogSealer::LogSealer(db::Database& db)
    : m_db(db) {
    if (db.engine() == db::Engine::Postgresql)
        m_thread = std::thread([this] { run(); });
}

LogSealer::~LogSealer() {
    if (!m_thread.joinable())
        return;
    {
        // Set under the mutex, so run() cannot miss the wake between testing the flag and starting
        // to wait.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    // The deadline is checked between steps, so a step under way may overrun it. A quiet or failed
    // step ends the drain early.
    const auto deadline = std::chrono::steady_clock::now() + kDrainTime;
    while (step() == Outcome::Busy && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kBusyPause);
}

LogSealer::Outcome LogSealer::step() {
    try {
        auto sql = m_db.lease();
        // A step may seal nothing and still be busy, while its bound waits for running
        // transactions.
        return m_sealer.step(*sql) > 0 || m_sealer.waiting() ? Outcome::Busy : Outcome::Quiet;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "activity log: sealing failed: %s\n", e.what());
        return Outcome::Failed;
    }
}

void LogSealer::run() {
    std::chrono::milliseconds pause = kBusyPause;
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // Released during the step, so the destructor can set the flag without waiting for the
        // database.
        lock.unlock();
        const Outcome outcome = step();
        // Quiet steps double the pause from 5 ms through 10, 20, 40, 80 and 160 up to 200; a busy
        // step resets it.
        pause = outcome == Outcome::Failed ? kFailedPause
                : outcome == Outcome::Busy
                    ? kBusyPause
                    : std::min<std::chrono::milliseconds>(pause * 2, kQuietPause);
        lock.lock();
        m_wake.wait_for(lock, pause, [this] { return m_stopping; });
    }
}

} // namespace brisklane::server::activity

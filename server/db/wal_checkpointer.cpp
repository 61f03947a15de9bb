#include "db/wal_checkpointer.h"

#include "db/database.h"
#include "db/transaction.h"

#include <chrono>
#include <cstdio>
#include <soci/soci.h>

namespace brisklane::server::db {

namespace {

// Often enough that a round copies little; an idle round only reads the log's header.
constexpr auto kInterval = std::chrono::milliseconds(20);
// Pages (4 KiB each) past which the log is restarted under the writers' turn: writers that
// follow each other closely rarely find it fully copied, and it would otherwise keep growing.
constexpr int kRestartPages = 4000;

} // namespace

WalCheckpointer::WalCheckpointer(const std::string& url)
    : m_sql(openSession(url))
    , m_thread([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void WalCheckpointer::run() {
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, kInterval, [this] { return m_stopping; })) {
        lock.unlock();
        try {
            checkpoint();
        } catch (const std::exception& e) {
            // The next round tries again; meanwhile the log only grows.
            std::fprintf(stderr, "WAL checkpoint failed: %s\n", e.what());
        }
        lock.lock();
    }
}

void WalCheckpointer::checkpoint() {
    int busy = 0, logPages = 0, copiedPages = 0;
    *m_sql << "PRAGMA wal_checkpoint(PASSIVE)", soci::into(busy), soci::into(logPages),
        soci::into(copiedPages);
    if (logPages < kRestartPages)
        return;
    const std::lock_guard turn(writerTurn());
    *m_sql << "PRAGMA wal_checkpoint(RESTART)", soci::into(busy), soci::into(logPages),
        soci::into(copiedPages);
}

} // namespace brisklane::server::db

#pragma once

#include "activity/chain_sealer.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace brisklane::server::db {
class Database;
}

namespace brisklane::server::activity {

/// Keeps a PostgreSQL database's activity log sealed for as long as the service runs: a thread
/// that steps a ChainSealer on a leased session, at once while entries wait, otherwise after a
/// pause that grows while the log is quiet. On SQLite it does nothing: entries are sealed as
/// they are written.
class LogSealer {
public:
    explicit LogSealer(db::Database& db);
    /// Stops, after sealing what the transactions that have ended left (for a few seconds at
    /// most; the next service seals the rest).
    ~LogSealer();
    LogSealer(const LogSealer&) = delete;
    LogSealer& operator=(const LogSealer&) = delete;

private:
    enum class Outcome { Busy, Quiet, Failed };

    void run();
    /// One step of the sealer: Busy while entries wait.
    Outcome step();

    db::Database& m_db;
    ChainSealer m_sealer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace brisklane::server::activity

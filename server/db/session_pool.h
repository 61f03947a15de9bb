#pragma once

#include "db/lease_waits.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace soci {
class session;
}

namespace brisklane::server::db {

class StatementCache;

/// A fixed set of sessions, each lent to one thread at a time, in the order the threads asked:
/// a session given back goes straight to the longest waiter, so one that comes later never takes
/// it first. (soci::connection_pool wakes some waiter and lets any newcomer take the session
/// meanwhile, so under load a few requests lost turn after turn.) Every lease's wait is counted
/// in `waits`. Each session keeps the statements prepared on it (StatementCache).
class SessionPool {
public:
    /// `size` sessions, each opened by `open`.
    SessionPool(std::size_t size, const std::function<void(soci::session&)>& open,
                LeaseWaits& waits);
    ~SessionPool();
    SessionPool(const SessionPool&) = delete;
    SessionPool& operator=(const SessionPool&) = delete;

    /// Waits for a free session, behind every thread that waited before; gives its position.
    std::size_t lease();
    void giveBack(std::size_t position);
    soci::session& at(std::size_t position) { return *m_sessions[position]; }

private:
    struct Waiter {
        std::condition_variable handedOver;
        std::size_t position = 0;
        bool served = false;
    };

    std::vector<std::unique_ptr<soci::session>> m_sessions;
    // One a session; declared after the sessions, so it ends before they close.
    std::vector<std::unique_ptr<StatementCache>> m_statements;
    std::mutex m_mutex;
    std::vector<std::size_t> m_free; // the last given back at the back: its caches are warm
    std::deque<Waiter*> m_waiters;   // the first to ask at the front
    LeaseWaits& m_waits;
};

} // namespace brisklane::server::db

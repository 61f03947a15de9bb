#include "db/session_pool.h"

#include "db/statement_cache.h"

#include <soci/soci.h>

namespace brisklane::server::db {

SessionPool::SessionPool(std::size_t size, const std::function<void(soci::session&)>& open,
                         LeaseWaits& waits)
    : m_waits(waits) {
    for (std::size_t i = 0; i < size; ++i) {
        m_sessions.push_back(std::make_unique<soci::session>());
        open(*m_sessions.back());
        m_statements.push_back(std::make_unique<StatementCache>(*m_sessions.back()));
        m_free.push_back(i);
    }
}

SessionPool::~SessionPool() = default;

std::size_t SessionPool::lease() {
    const auto asked = std::chrono::steady_clock::now();
    std::unique_lock lock(m_mutex);
    std::size_t position = 0;
    // A session is free only while nobody waits: giveBack hands it to the first waiter.
    if (!m_free.empty()) {
        position = m_free.back();
        m_free.pop_back();
    } else {
        Waiter waiter;
        m_waiters.push_back(&waiter);
        waiter.handedOver.wait(lock, [&] { return waiter.served; });
        position = waiter.position;
    }
    lock.unlock();
    m_waits.record(std::chrono::steady_clock::now() - asked);
    return position;
}

void SessionPool::giveBack(std::size_t position) {
    const std::lock_guard lock(m_mutex);
    if (m_waiters.empty()) {
        m_free.push_back(position);
        return;
    }
    Waiter& next = *m_waiters.front();
    m_waiters.pop_front();
    next.position = position;
    next.served = true;
    // Told under the lock: once it is released the waiter may return and its Waiter be gone.
    next.handedOver.notify_one();
}

} // namespace brisklane::server::db

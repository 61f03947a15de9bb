#include "transport/connection_registry.h"

namespace brisklane::server::transport {

ConnectionRegistry::ConnectionRegistry(std::function<void()> lastGone)
    : m_lastGone(std::move(lastGone)) {}

void ConnectionRegistry::add(StoppableConnection& connection) {
    const std::lock_guard lock(m_mutex);
    m_open.insert(&connection);
}

void ConnectionRegistry::remove(StoppableConnection& connection) {
    bool last = false;
    {
        const std::lock_guard lock(m_mutex);
        m_open.erase(&connection);
        last = m_stopping && m_open.empty();
    }
    if (last)
        m_lastGone();
}

bool ConnectionRegistry::stop() {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
    // A connection being destroyed waits on the lock to leave, so each one here is whole.
    for (StoppableConnection* connection : m_open)
        connection->closeIfWaiting();
    return m_open.empty();
}

} // namespace brisklane::server::transport

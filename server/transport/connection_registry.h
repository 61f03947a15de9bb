#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <unordered_set>

namespace brisklane::server::transport {

/// A connection as the server's stop sees it.
class StoppableConnection {
public:
    virtual ~StoppableConnection() = default;
    /// Closes the connection if it is waiting for a request; one that is being answered ends
    /// after its answer. Safe from any thread.
    virtual void closeIfWaiting() = 0;
};

/// The open connections, so that a stop can end those that wait and learn when the last is gone.
class ConnectionRegistry {
public:
    /// lastGone runs, on the thread that removed it, when the last connection goes during a stop.
    explicit ConnectionRegistry(std::function<void()> lastGone);

    void add(StoppableConnection& connection);
    void remove(StoppableConnection& connection);
    /// Asks every connection to close if waiting, and reports whether none is left.
    bool stop();

private:
    std::function<void()> m_lastGone;
    std::mutex m_mutex;
    std::unordered_set<StoppableConnection*> m_open;
    bool m_stopping = false;
};

} // namespace brisklane::server::transport

#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brisklane::server::transport {

/// The service's request threads: a fixed number, each running one request's handler at a time,
/// never waiting on a client's network. The thread that went idle last takes the next job, so a
/// shop's few tills keep a few threads busy and the others never run. Each thread that has run
/// keeps memory of its own (its stack's pages, the allocator's cache); handing jobs round all of
/// them would make the service's memory grow until every thread had served one.
class RequestThreads {
public:
    explicit RequestThreads(std::size_t count);
    ~RequestThreads();
    RequestThreads(const RequestThreads&) = delete;
    RequestThreads& operator=(const RequestThreads&) = delete;

    void enqueue(std::function<void()> job);
    /// Lets the jobs already given finish, then stops every thread.
    void shutdown();

private:
    struct Worker {
        std::condition_variable wake;
        std::function<void()> job;
        std::thread thread;
    };

    void serve(Worker& worker);

    std::mutex m_mutex;
    std::vector<std::unique_ptr<Worker>> m_workers;
    std::vector<Worker*> m_idle; // the last to go idle at the back
    std::deque<std::function<void()>> m_waiting;
    bool m_stopping = false;
};

} // namespace brisklane::server::transport

#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <httplib.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace brisklane::server::http {

/// The service's request threads: a fixed number, each connection's requests served by one. The
/// thread that went idle last takes the next connection, so a shop's few tills keep a few
/// threads busy and the others never run. Each thread that has run keeps memory of its own (its
/// stack's pages, the allocator's cache); handing connections round all of them would make the
/// service's memory grow until every thread had served one.
class RequestThreads : public httplib::TaskQueue {
public:
    explicit RequestThreads(std::size_t count);
    ~RequestThreads() override;
    RequestThreads(const RequestThreads&) = delete;
    RequestThreads& operator=(const RequestThreads&) = delete;

    void enqueue(std::function<void()> job) override;
    /// Lets the jobs already given finish, then stops every thread.
    void shutdown() override;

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

} // namespace brisklane::server::http

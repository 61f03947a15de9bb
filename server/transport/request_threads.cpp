/*
 * Runs jobs on a fixed set of threads that share one mutex. enqueue gives a job straight to the
 * worker that went idle last, or queues it when none is idle; serve takes queued jobs in order
 * before it goes idle. shutdown lets the jobs already queued run, then joins the threads.
 */
#include "transport/request_threads.h"

namespace brisklane::server::transport {

RequestThreads::RequestThreads(std::size_t count) {
    m_workers.reserve(count);
    m_idle.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        m_workers.push_back(std::make_unique<Worker>());
    // Each thread starts once every worker exists; it goes idle on its own.
    for (const auto& worker : m_workers)
        worker->thread = std::thread([this, &worker = *worker] { serve(worker); });
}

RequestThreads::~RequestThreads() {
    shutdown();
}

void RequestThreads::enqueue(std::function<void()> job) {
    const std::lock_guard lock(m_mutex);
    if (m_idle.empty()) {
        m_waiting.push_back(std::move(job));
        return;
    }
    Worker* worker = m_idle.back();
    // Taken off the idle list under the lock, so that no second job can overwrite this one before
    // the worker wakes.
    m_idle.pop_back();
    worker->job = std::move(job);
    worker->wake.notify_one();
}

void RequestThreads::shutdown() {
    {
        const std::lock_guard lock(m_mutex);
        // Lets the destructor follow an explicit shutdown without joining the threads twice.
        if (m_stopping)
            return;
        m_stopping = true;
        for (const auto& worker : m_workers)
            worker->wake.notify_one();
    }
    for (const auto& worker : m_workers)
        worker->thread.join();
}

void RequestThreads::serve(Worker& worker) {
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (!worker.job && !m_waiting.empty()) {
            worker.job = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        if (!worker.job) {
            if (m_stopping)
                return;
            m_idle.push_back(&worker);
            worker.wake.wait(lock, [&] { return worker.job || m_stopping; });
            if (!worker.job) {
                // Woken to stop while idle: it is no longer there to be given a job.
                std::erase(m_idle, &worker);
                // Goes round once more, so that the queue is looked at again before the thread
                // ends.
                continue;
            }
        }
        const std::function<void()> job = std::move(worker.job);
        // A moved-from std::function may hold anything, and the tests of worker.job above rely on
        // it being empty.
        worker.job = nullptr;
        // The job runs without the lock, so that other workers and enqueue can go on meanwhile.
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace brisklane::server::transport

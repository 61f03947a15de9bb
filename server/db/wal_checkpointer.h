#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace soci {
class session;
}

namespace brisklane::server::db {

/// Copies the write-ahead log back into the database file on a thread of its own, so that no
/// request's commit pays for it. Most rounds run beside the writers; when the log has grown
/// long anyway, one round takes the writers' turn so the next writer starts the log afresh.
class WalCheckpointer {
public:
    explicit WalCheckpointer(const std::string& url);
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

private:
    void run();
    void checkpoint();

    std::unique_ptr<soci::session> m_sql;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace brisklane::server::db

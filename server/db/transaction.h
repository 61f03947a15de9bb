#pragma once

#include <mutex>

namespace soci {
class session;
}

namespace brisklane::server::db {

/// One change, all or nothing: takes the write lock at once (so two writers never deadlock on
/// upgrading a read lock) and rolls back unless commit() was reached. Writers of this process
/// queue on a mutex first, so they wait their turn instead of sleeping in SQLite's busy handler.
class WriteTransaction {
public:
    explicit WriteTransaction(soci::session& sql);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit();

private:
    std::unique_lock<std::mutex> m_turn;
    soci::session& m_sql;
    bool m_open = true;
};

} // namespace brisklane::server::db

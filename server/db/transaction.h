#pragma once

#include <mutex>

namespace soci {
class session;
}

namespace brisklane::server::db {

class Database;

/// The turn every writer of this process queues for, whichever session it writes on.
std::mutex& writerTurn();

/// One change, all or nothing: takes the write lock at once (so two writers never deadlock on
/// upgrading a read lock) and rolls back unless commit() was reached. Writers of this process
/// queue on a mutex first, so they wait their turn instead of sleeping in SQLite's busy handler.
class WriteTransaction {
public:
    /// On the database's own writer session, which keeps its cache between writes.
    explicit WriteTransaction(Database& db);
    /// On a session of its own, outside any Database (the migrations).
    explicit WriteTransaction(soci::session& sql);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    soci::session& operator*() const { return m_sql; }
    soci::session* operator->() const { return &m_sql; }

    void commit();

private:
    WriteTransaction(std::unique_lock<std::mutex> turn, soci::session& sql);

    std::unique_lock<std::mutex> m_turn;
    soci::session& m_sql;
    bool m_open = true;
};

} // namespace brisklane::server::db

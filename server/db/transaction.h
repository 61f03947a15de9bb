#pragma once

#include "db/database.h"

#include <mutex>
#include <optional>
#include <string>

namespace soci {
class session;
}

namespace brisklane::server::db {

/// The turn every writer of this process queues for, whichever session it writes on.
std::mutex& writerTurn();

/// One change, all or nothing, rolled back unless commit() was reached.
/// On SQLite it takes the write lock at once (so two writers never deadlock on upgrading a read
/// lock), and writers of this process queue for the writer session first, in the order they
/// asked, then take a mutex, so they wait their turn instead of sleeping in SQLite's busy
/// handler. The turn lasts until the transaction ends, not until its
/// commit: statements prepared on it are finalized as they go out of scope, after the commit, and
/// the writer session serves one thread at a time.
/// On PostgreSQL writers run side by side: what they must not do at once is guarded by atomic
/// statements, constraints and serializeChecks().
class WriteTransaction {
public:
    /// On SQLite the database's own writer session, which keeps its cache between writes; on
    /// PostgreSQL a session leased for the transaction.
    explicit WriteTransaction(Database& db);
    /// On a session of its own, outside any Database (the migrations).
    explicit WriteTransaction(soci::session& sql);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    soci::session& operator*() const { return *m_sql; }
    soci::session* operator->() const { return m_sql; }

    void commit();

private:
    void begin();

    std::optional<Database::Lease> m_lease;
    std::unique_lock<std::mutex> m_turn;
    soci::session* m_sql = nullptr;
    bool m_open = true;
};

/// Makes the check-then-write that follows (is this name taken? is there a default already?)
/// run alone among the writers that check the same topic and key, until the transaction ends.
/// PostgreSQL: a transaction-scoped advisory lock; SQLite's writer already runs alone.
void serializeChecks(soci::session& sql, const std::string& topic, const std::string& key);

/// The same lock as an SQL expression, for a statement that takes it among other work; bind
/// checksName(topic, key) where `:checks` stands.
inline constexpr const char* kSerializeChecksLock =
    "pg_advisory_xact_lock(hashtextextended(:checks, 0))";
std::string checksName(const std::string& topic, const std::string& key);

} // namespace brisklane::server::db

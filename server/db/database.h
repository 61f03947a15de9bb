#pragma once

#include "db/lease_waits.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace soci {
class session;
} // namespace soci

namespace brisklane::server::db {

class SessionPool;
class WalCheckpointer;
class WriteTransaction;
enum class Engine;

/// The SQLite file named by a DATABASE_URL ("file:" + absolute path); anything else is refused.
std::filesystem::path sqlitePathFromUrl(const std::string& url);

/// One session on the database the URL names. SQLite: with WAL, foreign keys and a busy
/// timeout, creating the file and its folder when missing. PostgreSQL: a connection to the
/// existing database.
std::unique_ptr<soci::session> openSession(const std::string& url);

/// A fixed pool of sessions shared by the request threads; a SOCI session serves one thread at
/// a time, so each request leases one for as long as it needs it, in the order they asked.
/// On SQLite, beside them one writer session for WriteTransaction(Database&), lent the same way:
/// as the only
/// connection that writes, it keeps its page cache from one write to the next (SQLite empties a
/// connection's cache whenever another one wrote), and the write-ahead log is copied back by a
/// thread of its own rather than in a request's commit. On PostgreSQL writers lease from the
/// pool like readers and run side by side.
class Database {
public:
    Database(const std::string& url, std::size_t poolSize);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// A session on loan, given back when the lease ends.
    class Lease {
    public:
        /// Waits until a session of the pool is free.
        explicit Lease(SessionPool& pool);
        ~Lease();
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        soci::session& operator*() const { return *m_session; }
        soci::session* operator->() const { return m_session; }

    private:
        SessionPool& m_pool;
        std::size_t m_position;
        soci::session* m_session;
    };

    /// Waits until a session is free.
    Lease lease();

    Engine engine() const { return m_engine; }
    /// How long leases of the pool and, on SQLite, turns at the writer session waited.
    const LeaseWaits& leaseWaits() const { return m_waits; }
    /// The SQLite file; none on PostgreSQL.
    const std::optional<std::filesystem::path>& sqliteFile() const { return m_sqliteFile; }

    /// SQLite only: copies the live database to a new file named `safetyCopy` (or, when that
    /// exists, that name followed by "-2", "-3", …), then replaces all of its content with that
    /// of the database file `source`, in one write that readers see whole or not at all. Writers
    /// wait for their turn meanwhile; the next request reads the new data. Gives the copy's path.
    std::filesystem::path replaceContents(const std::filesystem::path& source,
                                          const std::filesystem::path& safetyCopy);

private:
    friend class WriteTransaction;

    Engine m_engine;
    std::optional<std::filesystem::path> m_sqliteFile;
    LeaseWaits m_waits;
    std::unique_ptr<SessionPool> m_pool;
    std::unique_ptr<SessionPool> m_writer; // SQLite only: one session
    // SQLite only. Declared last, so it stops before the sessions close.
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};

} // namespace brisklane::server::db

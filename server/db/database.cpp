#include "db/database.h"

#include "db/database_url_password.h"
#include "db/engine.h"
#include "db/postgresql_backend.h"
#include "db/session_pool.h"
#include "db/sqlite_file.h"
#include "db/transaction.h"
#include "db/wal_checkpointer.h"

#include <soci/soci.h>
#include <soci/sqlite3/soci-sqlite3.h>
#include <stdexcept>

namespace brisklane::server::db {

std::filesystem::path sqlitePathFromUrl(const std::string& url) {
    constexpr std::string_view scheme = "file:";
    if (url.rfind(scheme, 0) != 0)
        throw std::runtime_error(
            "DATABASE_URL must be \"file:\" followed by the absolute path of an SQLite file.");
    std::filesystem::path path = url.substr(scheme.size());
    if (!path.is_absolute())
        throw std::runtime_error("DATABASE_URL must name an absolute path, got \"" + url + "\".");
    return path;
}

namespace {

// A session serves one thread at a time (the pool leases it whole), so SQLite's lock around
// every call on a connection buys nothing and costs a tenth of reading a long list. SQLite takes
// the mode only before its first connection; later it keeps the safe default.
void useMultiThreadMode() {
    [[maybe_unused]] static const int result =
        sqlite_api::sqlite3_config(SQLITE_CONFIG_MULTITHREAD);
}

// Opens the session in place: WAL lets readers run beside a writer, the 5 s timeout is SQLite's
// busy timeout, and foreign keys are off in SQLite unless asked for on every connection. Reading
// the file through a memory map spares a system call per page and a private copy of each page
// per connection.
void openSqlite(soci::session& sql, const std::string& url) {
    useMultiThreadMode();
    const auto path = sqlitePathFromUrl(url);
    std::filesystem::create_directories(path.parent_path());
    sql.open(soci::sqlite3, "db=\"" + path.string() + "\" timeout=5");
    sql << "PRAGMA journal_mode = WAL";
    sql << "PRAGMA synchronous = NORMAL";
    sql << "PRAGMA foreign_keys = ON";
    sql << "PRAGMA mmap_size = 268435456";
}

// libpq takes the URL as it is: host, port, database, user, password and options such as
// sslmode. Times are texts, so the session's time zone plays no part. What goes wrong is told
// without the password, which libpq repeats when it cannot read the URL.
void openPostgresql(soci::session& sql, const std::string& url) {
    try {
        sql.open(postgresqlBackend(), url);
    } catch (const soci::soci_error& e) {
        throw soci::soci_error(withoutPassword(e.get_error_message(), url));
    }
}

void open(soci::session& sql, const std::string& url) {
    if (engineOfUrl(url) == Engine::Postgresql)
        openPostgresql(sql, url);
    else
        openSqlite(sql, url);
}

// A session of the service; on SQLite its commits leave the log to the checkpointer.
void openForService(soci::session& sql, const std::string& url) {
    open(sql, url);
    if (engineOfUrl(url) == Engine::Sqlite)
        sql << "PRAGMA wal_autocheckpoint = 0";
}

} // namespace

std::unique_ptr<soci::session> openSession(const std::string& url) {
    auto sql = std::make_unique<soci::session>();
    open(*sql, url);
    return sql;
}

Database::Database(const std::string& url, std::size_t poolSize)
    : m_engine(engineOfUrl(url)) {
    const auto open = [&url](soci::session& sql) { openForService(sql, url); };
    m_pool = std::make_unique<SessionPool>(poolSize, open, m_waits);
    if (m_engine == Engine::Sqlite) {
        m_sqliteFile = sqlitePathFromUrl(url);
        m_writer = std::make_unique<SessionPool>(1, open, m_waits);
        m_checkpointer = std::make_unique<WalCheckpointer>(url);
    }
}

Database::~Database() = default;

std::filesystem::path Database::replaceContents(const std::filesystem::path& source,
                                                const std::filesystem::path& safetyCopy) {
    if (m_engine != Engine::Sqlite)
        throw std::logic_error("only an SQLite database is replaced from a file");
    const Lease sql(*m_writer);
    const std::lock_guard turn(writerTurn());
    auto copy = safetyCopy;
    for (int n = 2; std::filesystem::exists(copy); ++n)
        copy = safetyCopy.string() + "-" + std::to_string(n);
    snapshotToFile(*sql, copy);
    restoreFromFile(source, *sql);
    return copy;
}

Database::Lease Database::lease() {
    return Lease(*m_pool);
}

Database::Lease::Lease(SessionPool& pool)
    : m_pool(pool)
    , m_position(pool.lease())
    , m_session(&pool.at(m_position)) {}

Database::Lease::~Lease() {
    m_pool.giveBack(m_position);
}

} // namespace brisklane::server::db

/*
 * Runs a statement borrowed from the session's cache, or one of its own when the session has no
 * cache or the cache is full.
 */
#include "db/prepared_statement.h"

#include "db/statement_cache.h"

#include <soci/sqlite3/soci-sqlite3.h>

namespace brisklane::server::db {

PreparedStatement::PreparedStatement(soci::session& sql, const std::string& text) {
    if (auto* cache = StatementCache::of(sql))
        m_statement = cache->statement(text);
    if (m_statement)
        return;
    m_own = std::make_unique<soci::statement>(sql);
    m_own->alloc();
    m_own->prepare(text);
    m_statement = m_own.get();
}

PreparedStatement::~PreparedStatement() {
    if (m_own)
        return;
    // The cached statement outlives this run, while its bindings refer to the caller's variables.
    m_statement->bind_clean_up();
    // A kept SQLite statement that stopped on a row would keep its read transaction open.
    if (auto* sqlite = dynamic_cast<soci::sqlite3_statement_backend*>(m_statement->get_backend()))
        sqlite_api::sqlite3_reset(sqlite->stmt_);
}

bool PreparedStatement::execute() {
    // Binding happens once; a repeated execute() reads the current values of the same variables.
    if (!m_bound) {
        m_statement->define_and_bind();
        m_bound = true;
    }
    return m_statement->execute(true);
}

bool PreparedStatement::fetch() {
    return m_statement->fetch();
}

long long PreparedStatement::affectedRows() {
    return m_statement->get_affected_rows();
}

} // namespace brisklane::server::db

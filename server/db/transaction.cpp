#include "db/transaction.h"

#include "db/engine.h"
#include "db/prepared_statement.h"

#include <soci/soci.h>

namespace brisklane::server::db {

std::mutex& writerTurn() {
    static std::mutex turn;
    return turn;
}

WriteTransaction::WriteTransaction(Database& db) {
    if (db.engine() == Engine::Postgresql) {
        m_lease.emplace(*db.m_pool);
    } else {
        // The writer session in the order writers asked for it; then the turn, which writers on
        // sessions of their own (the migrations) take too.
        m_lease.emplace(*db.m_writer);
        m_turn = std::unique_lock(writerTurn());
    }
    m_sql = &**m_lease;
    begin();
}

WriteTransaction::WriteTransaction(soci::session& sql)
    : m_sql(&sql) {
    if (engineOf(sql) == Engine::Sqlite)
        m_turn = std::unique_lock(writerTurn());
    begin();
}

// Holding the turn doubles as the sign of SQLite, since only its branches lock it.
void WriteTransaction::begin() {
    *m_sql << (m_turn.owns_lock() ? "BEGIN IMMEDIATE" : "BEGIN");
}

WriteTransaction::~WriteTransaction() {
    if (!m_open)
        return;
    try {
        *m_sql << "ROLLBACK";
    } catch (...) {
        // The connection is already unusable; the pool's next user gets SQLite's own rollback.
    }
}

void WriteTransaction::commit() {
    *m_sql << "COMMIT";
    // Reached only if COMMIT did not throw; after a failed one the destructor still tries
    // ROLLBACK.
    m_open = false;
}

void serializeChecks(soci::session& sql, const std::string& topic, const std::string& key) {
    if (engineOf(sql) != Engine::Postgresql)
        return;
    const std::string name = checksName(topic, key);
    PreparedStatement st(sql, std::string("SELECT ") + kSerializeChecksLock);
    st, soci::use(name);
    st.execute();
}

std::string checksName(const std::string& topic, const std::string& key) {
    return topic + ":" + key;
}

} // namespace brisklane::server::db

#include "db/transaction.h"

#include "db/database.h"

#include <soci/soci.h>

namespace brisklane::server::db {

std::mutex& writerTurn() {
    static std::mutex turn;
    return turn;
}

WriteTransaction::WriteTransaction(std::unique_lock<std::mutex> turn, soci::session& sql)
    : m_turn(std::move(turn))
    , m_sql(sql) {
    m_sql << "BEGIN IMMEDIATE";
}

WriteTransaction::WriteTransaction(Database& db)
    : WriteTransaction(std::unique_lock(writerTurn()), db.writer()) {}

WriteTransaction::WriteTransaction(soci::session& sql)
    : WriteTransaction(std::unique_lock(writerTurn()), sql) {}

WriteTransaction::~WriteTransaction() {
    if (!m_open)
        return;
    try {
        m_sql << "ROLLBACK";
    } catch (...) {
        // The connection is already unusable; the pool's next user gets SQLite's own rollback.
    }
}

void WriteTransaction::commit() {
    m_sql << "COMMIT";
    m_open = false;
    m_turn.unlock();
}

} // namespace brisklane::server::db

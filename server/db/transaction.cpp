#include "db/transaction.h"

#include <soci/soci.h>

namespace brisklane::server::db {

namespace {

std::mutex& writerTurn() {
    static std::mutex turn;
    return turn;
}

} // namespace

WriteTransaction::WriteTransaction(soci::session& sql)
    : m_turn(writerTurn())
    , m_sql(sql) {
    m_sql << "BEGIN IMMEDIATE";
}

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

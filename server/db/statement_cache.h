#pragma once

#include <memory>
#include <string>
#include <unordered_map>

namespace soci {
class session;
class statement;
} // namespace soci

namespace brisklane::server::db {

/// The statements kept prepared on one session, by their text, so that a statement run on every
/// sale is parsed (on PostgreSQL: prepared by the server) once per session, not once per run.
/// Each session of a SessionPool has one, which ends before its session closes.
class StatementCache {
public:
    explicit StatementCache(soci::session& sql);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    /// The cache of this session; none for a session outside a pool (the migrations, tools).
    static StatementCache* of(soci::session& sql);

    /// The statement with this text, prepared and without bindings; none once the cache is full,
    /// so that texts built for many different counts cannot grow it without end.
    soci::statement* statement(const std::string& text);

private:
    soci::session& m_sql;
    std::unordered_map<std::string, std::unique_ptr<soci::statement>> m_statements;
};

} // namespace brisklane::server::db

/*
 * Tells SQLite from PostgreSQL, by the URL's prefix before connecting or by the backend name of an
 * open session.
 */
#include "db/engine.h"

#include <soci/soci.h>
#include <stdexcept>
#include <string_view>

namespace brisklane::server::db {

Engine engineOfUrl(const std::string& url) {
    const std::string_view text = url;
    if (text.starts_with("file:"))
        return Engine::Sqlite;
    if (text.starts_with("postgresql://") || text.starts_with("postgres://"))
        return Engine::Postgresql;
    throw std::runtime_error("DATABASE_URL must be \"file:\" followed by the absolute path of an "
                             "SQLite file, or a \"postgresql://\" address.");
}

Engine engineOf(soci::session& sql) {
    // Every other backend name counts as SQLite, which holds while sessions are opened with these
    // two backends only.
    return sql.get_backend_name() == "postgresql" ? Engine::Postgresql : Engine::Sqlite;
}

} // namespace brisklane::server::db

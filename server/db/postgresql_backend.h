#pragma once

namespace soci {
class backend_factory;
}

namespace brisklane::server::db {

/// SOCI's PostgreSQL backend, handing libpq the DATABASE_URL exactly as written, so that every
/// form libpq reads works. SOCI's own factory splits the text into key=value pairs and joins
/// them again: a URL without "=" becomes one key ("postgresql://u:p@host/db" reaches libpq as
/// "postgresql://u:p@host/db=", naming the database "db="), and quoted values lose their quotes.
const soci::backend_factory& postgresqlBackend();

} // namespace brisklane::server::db

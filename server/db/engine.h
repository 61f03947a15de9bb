#pragma once

#include "db/fwd.h"

#include <string>

namespace brisklane::server::db {

/// The database engines the service stores its records in.
enum class Engine { Sqlite, Postgresql };

/// The engine a DATABASE_URL names: "file:/abs/path.db" for SQLite, "postgresql://…" (or
/// "postgres://…") for PostgreSQL; anything else is refused with a sentence for the operator.
Engine engineOfUrl(const std::string& url);

/// The engine a session is connected to.
Engine engineOf(soci::session& sql);

} // namespace brisklane::server::db

#pragma once

#include "db/fwd.h"

namespace brisklane::server::db {

/// Claims the database for this service process, or throws when another one serves it: the
/// service keeps signed-in accounts and revoked sign-ins in memory, which a second process would
/// not see change. PostgreSQL: a session-level advisory lock, held by one of the pool's sessions
/// for as long as the pool lives. An SQLite file belongs to the till that starts its service.
void claimSoleService(Database& db);

} // namespace brisklane::server::db

/*
 * Keeps a PostgreSQL database to one service process by trying for an advisory lock and throwing
 * when another session holds it; on other engines it does nothing.
 */
#include "db/sole_service.h"

#include "db/database.h"
#include "db/engine.h"

#include <soci/soci.h>
#include <stdexcept>

namespace brisklane::server::db {

void claimSoleService(Database& db) {
    if (db.engine() != Engine::Postgresql)
        return;
    auto sql = db.lease();
    // The try form answers at once instead of waiting for the holder, and CASE turns its boolean
    // into the int read here.
    int claimed = 0;
    *sql << "SELECT CASE WHEN pg_try_advisory_lock(hashtextextended('brisklane-server', 0)) "
            "THEN 1 ELSE 0 END",
        soci::into(claimed);
    if (claimed == 0)
        throw std::runtime_error("Another brisklane-server already serves this database: one "
                                 "service process serves a business's database.");
}

} // namespace brisklane::server::db

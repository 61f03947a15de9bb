/*
 * Tells a broken UNIQUE constraint by PostgreSQL's SQLSTATE 23505; an error of another backend
 * fails the cast and gives false.
 */
#include "db/unique_violation.h"

#include <soci/postgresql/soci-postgresql.h>

namespace brisklane::server::db {

bool isUniqueViolation(const soci::soci_error& error) {
    const auto* postgresql = dynamic_cast<const soci::postgresql_soci_error*>(&error);
    return postgresql && postgresql->sqlstate() == "23505";
}

} // namespace brisklane::server::db

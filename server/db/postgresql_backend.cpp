#include "db/postgresql_backend.h"

#include <soci/postgresql/soci-postgresql.h>

namespace brisklane::server::db {

namespace {

// Sessions keep their factory to reconnect, so it lives as long as the program.
struct VerbatimPostgresqlFactory final : soci::backend_factory {
    soci::details::session_backend*
    make_session(const soci::connection_parameters& parameters) const override {
        return new soci::postgresql_session_backend(parameters, false);
    }
};

} // namespace

const soci::backend_factory& postgresqlBackend() {
    static const VerbatimPostgresqlFactory factory;
    return factory;
}

} // namespace brisklane::server::db

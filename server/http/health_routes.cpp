/*
 * Answers GET /health with a fixed status, without consulting the database.
 */
#include "http/router.h"
#include "http/routes.h"

namespace brisklane::server::http {

void registerHealthRoutes(Router& router) {
    router.get("/health", [](Call& call) { call.reply({{"status", "ok"}}); });
}

} // namespace brisklane::server::http

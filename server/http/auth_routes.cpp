/*
 * Signs accounts in and out and tells a client who it is signed in as.
 */
#include "auth/auth_service.h"
#include "core/json_fields.h"
#include "http/router.h"
#include "http/routes.h"

namespace brisklane::server::http {

// Handlers run after this function has returned, so those that need deps hold a copy of it.
void registerAuthRoutes(Router& router, RouteDeps deps) {
    router.post("/api/auth/login", [deps](Call& call) {
        const Json body = call.body();
        const auto signIn =
            deps.auth.login(requiredText(body, "email"), requiredText(body, "password"),
                            call.clientAddress(), call.terminalId());
        call.reply({{"token", signIn.token}, {"user", auth::userJson(signIn.account)}});
    });
    // Answers from the principal the guard already admitted, so it needs no service.
    router.get("/api/auth/me", [](Call& call) {
        call.reply({{"user", auth::userJson(call.principal().account)}});
    });
    router.post("/api/auth/logout", [deps](Call& call) {
        deps.auth.logout(call.principal(), call.terminalId());
        call.reply({{"ok", true}});
    });
    router.get("/api/auth/superadmin-presence", [deps](Call& call) {
        // The tenant comes from the principal, not the request, so a caller can ask only about its
        // own.
        const bool active = deps.auth.superAdminActive(call.principal().account.tenantId);
        call.reply({{"superAdminActive", active}});
    });
}

} // namespace brisklane::server::http

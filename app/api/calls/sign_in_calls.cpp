/*
 * Sends the setup and sign-in requests and gives back the service's answers unread. Neither login
 * nor logout touches the client's token: the caller must hand a new one to setToken, or clear it,
 * before later requests reflect the change.
 */
#include "api/api_client.h"

namespace brisklane {

// ApiClient's sign-in and setup calls.

QCoro::Task<Json> ApiClient::setupStatus() {
    return req("GET", "/api/setup/status");
}

QCoro::Task<Json> ApiClient::runSetup(Json body) {
    return req("POST", "/api/setup", body);
}

QCoro::Task<Json> ApiClient::login(QString email, QString password) {
    return req("POST", "/api/auth/login",
               Json{{"email", email.toStdString()}, {"password", password.toStdString()}});
}

QCoro::Task<Json> ApiClient::me() {
    return req("GET", "/api/auth/me");
}

QCoro::Task<Json> ApiClient::logout() {
    return req("POST", "/api/auth/logout");
}

QCoro::Task<Json> ApiClient::superAdminPresence() {
    return req("GET", "/api/auth/superadmin-presence");
}

} // namespace brisklane

/*
 * Opens, reads, changes and closes shifts through req. Opening and reading the current shift name
 * no till in the path: the x-terminal-id header tells which one is meant.
 */
#include "api/api_client.h"
#include "api/request_building.h"

namespace brisklane {

// ApiClient's shift calls.

QCoro::Task<Json> ApiClient::openShift(Json body) {
    return req("POST", "/api/shifts", body);
}

QCoro::Task<Json> ApiClient::currentShift() {
    return req("GET", "/api/shifts/current");
}

QCoro::Task<Json> ApiClient::listShifts(QString from, QString to) {
    Query query;
    // Each date is optional on its own, so a range may be open at either end.
    if (!from.isEmpty())
        query.append({"from", from});
    if (!to.isEmpty())
        query.append({"to", to});
    return req("GET", "/api/shifts", std::nullopt, query);
}

QCoro::Task<Json> ApiClient::moveShiftCash(QString id, Json body) {
    return req("POST", "/api/shifts/" + segment(id) + "/cash", body);
}

QCoro::Task<Json> ApiClient::closeShift(QString id, Json body) {
    return req("POST", "/api/shifts/" + segment(id) + "/close", body);
}

} // namespace brisklane

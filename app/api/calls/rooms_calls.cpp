/*
 * Maps room and reservation operations onto requests through req. Plain edits use PUT or DELETE on
 * the record, while changes of state are POSTs to a path below it, such as "/check-in". No state
 * is kept or checked here: whether a booking may be checked in or cancelled is left to the
 * service, and a refusal reaches the caller as an ApiException.
 */
#include "api/api_client.h"
#include "api/request_building.h"

namespace brisklane {

// ApiClient's rooms and bookings calls.

QCoro::Task<Json> ApiClient::listRooms() {
    return req("GET", "/api/rooms");
}

QCoro::Task<Json> ApiClient::createRoom(Json body) {
    return req("POST", "/api/rooms", body);
}

QCoro::Task<Json> ApiClient::updateRoom(QString id, Json body) {
    return req("PUT", "/api/rooms/" + segment(id), body);
}

QCoro::Task<Json> ApiClient::setRoomStatus(QString id, QString status) {
    return req("POST", "/api/rooms/" + segment(id) + "/status",
               Json{{"status", status.toStdString()}});
}

QCoro::Task<Json> ApiClient::deleteRoom(QString id) {
    return req("DELETE", "/api/rooms/" + segment(id));
}

QCoro::Task<Json> ApiClient::listReservations() {
    return req("GET", "/api/reservations");
}

QCoro::Task<Json> ApiClient::createReservation(Json body) {
    return req("POST", "/api/reservations", body);
}

QCoro::Task<Json> ApiClient::checkInReservation(QString id) {
    // Sent without a body; the path alone names the reservation and the step.
    return req("POST", "/api/reservations/" + segment(id) + "/check-in");
}

QCoro::Task<Json> ApiClient::checkOutReservation(QString id) {
    return req("POST", "/api/reservations/" + segment(id) + "/check-out");
}

QCoro::Task<Json> ApiClient::cancelReservation(QString id) {
    return req("POST", "/api/reservations/" + segment(id) + "/cancel");
}

} // namespace brisklane

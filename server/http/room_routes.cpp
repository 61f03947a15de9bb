/*
 * Covers rooms and their reservations, including the steps of a stay. The two lists read through a
 * leased connection, filtered by the tenant id they are given; changes go to the rooms module with
 * the database and the actor. Creating a room or a reservation answers 201, the other successes
 * 200.
 */
#include "db/database.h"
#include "http/router.h"
#include "http/routes.h"
#include "rooms/reservation_transitions.h"
#include "rooms/reservations.h"
#include "rooms/rooms.h"

namespace brisklane::server::http {

void registerRoomRoutes(Router& router, RouteDeps deps) {
    router.get("/api/rooms", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply({{"rooms", rooms::listRooms(*sql, call.principal().account.tenantId)}});
    });
    router.post("/api/rooms", [deps](Call& call) {
        call.reply({{"room", rooms::createRoom(deps.db, call.actor(), call.body())}}, 201);
    });
    router.put("/api/rooms/([^/]+)", [deps](Call& call) {
        call.reply(
            {{"room", rooms::updateRoom(deps.db, call.actor(), call.pathPart(1), call.body())}});
    });
    // The status has a route of its own, apart from the general update. For "/api/rooms/12/status"
    // the capture is "12", since it cannot run past the slash.
    router.post("/api/rooms/([^/]+)/status", [deps](Call& call) {
        call.reply(
            {{"room", rooms::setRoomStatus(deps.db, call.actor(), call.pathPart(1), call.body())}});
    });
    router.del("/api/rooms/([^/]+)", [deps](Call& call) {
        rooms::deleteRoom(deps.db, call.actor(), call.pathPart(1));
        // Sent only once deleteRoom has returned; a refusal thrown there replaces this answer.
        call.reply({{"ok", true}});
    });

    router.get("/api/reservations", [deps](Call& call) {
        auto sql = deps.db.lease();
        call.reply(
            {{"reservations", rooms::listReservations(*sql, call.principal().account.tenantId)}});
    });
    router.post("/api/reservations", [deps](Call& call) {
        call.reply({{"reservation", rooms::createReservation(deps.db, call.actor(), call.body())}},
                   201);
    });
    // Check-in, check-out and cancel take just the reservation id from the path and ignore any
    // request body. Whether the step is allowed is left to the rooms module, and the reservation
    // it returns is sent back.
    router.post("/api/reservations/([^/]+)/check-in", [deps](Call& call) {
        call.reply(
            {{"reservation", rooms::checkInReservation(deps.db, call.actor(), call.pathPart(1))}});
    });
    router.post("/api/reservations/([^/]+)/check-out", [deps](Call& call) {
        call.reply(
            {{"reservation", rooms::checkOutReservation(deps.db, call.actor(), call.pathPart(1))}});
    });
    router.post("/api/reservations/([^/]+)/cancel", [deps](Call& call) {
        call.reply(
            {{"reservation", rooms::cancelReservation(deps.db, call.actor(), call.pathPart(1))}});
    });
}

} // namespace brisklane::server::http

/*
 * Moves a reservation from one state to the next and changes its room along with it. Each public
 * function hands takeStep() a constant Transition that holds the states, the log action, the
 * refusal and the effect on the room. takeStep() then works in one write transaction: lock the
 * room, read the reservation, check its state, apply the room effect, store the status, log and
 * commit. A Refusal on the way leaves before the commit.
 */
#include "rooms/reservation_transitions.h"

#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "rooms/room_records.h"

#include <soci/soci.h>

namespace brisklane::server::rooms {

namespace {

using RoomEffect = void (*)(soci::session& sql, const std::string& tenantId,
                            const Reservation& reservation, const std::string& now);

// takeStep() has no branch per step, so a new step needs only a constant of this type and a public
// function; whatever it does to the room goes in `roomEffect`.
struct Transition {
    const char* from;
    const char* to;
    const char* action;  // the activity entry's action
    const char* refusal; // the start of the sentence when the reservation is not `from`
    RoomEffect roomEffect;
};

// Relies on the room lock that takeStep() holds: without it, two check-ins could both pass these
// checks before either wrote.
void occupyRoom(soci::session& sql, const std::string& tenantId, const Reservation& reservation,
                const std::string& now) {
    const Room room = requireRoom(sql, tenantId, reservation.roomId);
    if (room.status == wire::roomStatuses::maintenance)
        throw Refusal(RefusalKind::Conflict, "This room is under maintenance — mark it available "
                                             "before checking a guest in.");
    // Bookings may follow each other on the same day, so the next guest can arrive before the last
    // one has been checked out.
    if (!room.activeReservationId.isNull())
        throw Refusal(RefusalKind::Conflict,
                      "Another guest is still checked in to this room — check them out first.");
    // Status and active reservation change in one statement, so they cannot disagree. The id alone
    // is enough here because requireRoom() has already matched the tenant.
    sql << "UPDATE rooms SET status = 'OCCUPIED', active_reservation_id = :reservation, "
           "updated_at = :now WHERE id = :id",
        soci::use(reservation.id), soci::use(now), soci::use(reservation.roomId);
}

// Needs no check of its own: the reservation was CHECKED_IN, and occupyRoom() admits one guest at
// a time, so the link cleared here is this guest's.
void freeRoom(soci::session& sql, const std::string&, const Reservation& reservation,
              const std::string& now) {
    sql << "UPDATE rooms SET status = 'AVAILABLE', active_reservation_id = NULL, "
           "updated_at = :now WHERE id = :id",
        soci::use(now), soci::use(reservation.roomId);
}

// A BOOKED stay has not touched the room's status, and another guest may be in the room right now,
// so cancelling must leave the row alone. The nights open up through the reservation's new status,
// since the overlap check for new bookings counts only BOOKED and CHECKED_IN.
void leaveRoom(soci::session&, const std::string&, const Reservation&, const std::string&) {}

constexpr Transition kCheckIn{wire::reservationStatuses::booked,
                              wire::reservationStatuses::checkedIn, "RESERVATION_CHECK_IN",
                              "Only a booked reservation can be checked in", occupyRoom};
constexpr Transition kCheckOut{wire::reservationStatuses::checkedIn,
                               wire::reservationStatuses::checkedOut, "RESERVATION_CHECK_OUT",
                               "Only a checked-in guest can be checked out", freeRoom};
constexpr Transition kCancel{wire::reservationStatuses::booked,
                             wire::reservationStatuses::cancelled, "RESERVATION_CANCEL",
                             "Only a booked reservation can be cancelled", leaveRoom};

// Ends the refusal sentence: checking in a cancelled booking reads "Only a booked reservation can
// be checked in; this booking is cancelled."
std::string stateWords(const std::string& status) {
    if (status == wire::reservationStatuses::booked)
        return "not checked in yet";
    if (status == wire::reservationStatuses::checkedIn)
        return "already checked in";
    if (status == wire::reservationStatuses::checkedOut)
        return "already checked out";
    if (status == wire::reservationStatuses::cancelled)
        return "cancelled";
    return "in another state";
}

Json takeStep(db::Database& db, const activity::Actor& actor, const std::string& reservationId,
              const Transition& transition) {
    // One time for both updates, so the room and the reservation carry the same updated_at.
    const std::string now = isoNow();
    db::WriteTransaction tx(db);
    // Read again once the room is locked: a desk that moved it first has finished by then.
    lockRoom(*tx, requireReservation(*tx, actor.tenantId, reservationId).roomId);
    const Reservation reservation = requireReservation(*tx, actor.tenantId, reservationId);
    // A repeated request ends here as well: the second check-in finds CHECKED_IN instead of
    // BOOKED.
    if (reservation.status != transition.from)
        throw Refusal(RefusalKind::Conflict, std::string(transition.refusal) +
                                                 "; this booking is " +
                                                 stateWords(reservation.status) + ".");
    // The room's checks come first: a refusal there is the desk's answer.
    transition.roomEffect(*tx, actor.tenantId, reservation, now);
    // `to` is a const char*; soci::use gets a std::string that lives until the statement has run.
    const std::string status = transition.to;
    *tx << "UPDATE reservations SET status = :status, updated_at = :now WHERE id = :id",
        soci::use(status), soci::use(now), soci::use(reservation.id);
    // `reservation` still holds the old status, so the answer is read again after the update.
    const Json answer = requireReservation(*tx, actor.tenantId, reservationId).json();
    // Each name is clipped on its own, so a long guest name does not crowd out the room's.
    activity::appendActivity(*tx, actor, transition.action,
                             clipped(reservation.guestName, activity::kMetadataBytes) + " · " +
                                 clipped(reservation.roomName, activity::kMetadataBytes));
    tx.commit();
    return answer;
}

} // namespace

Json checkInReservation(db::Database& db, const activity::Actor& actor,
                        const std::string& reservationId) {
    return takeStep(db, actor, reservationId, kCheckIn);
}

Json checkOutReservation(db::Database& db, const activity::Actor& actor,
                         const std::string& reservationId) {
    return takeStep(db, actor, reservationId, kCheckOut);
}

Json cancelReservation(db::Database& db, const activity::Actor& actor,
                       const std::string& reservationId) {
    return takeStep(db, actor, reservationId, kCancel);
}

} // namespace brisklane::server::rooms

/*
 * Lists a business's reservations and books new ones. createReservation() checks the form first,
 * then opens a write transaction in which it locks the room, checks its status and the overlap
 * with other stays, inserts the reservation, raises the room's booking count and logs the entry.
 * The lock has to come before the checks, since they hold only as long as no other desk can book
 * the same room.
 */
#include "rooms/reservations.h"

#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "rooms/reservation_form.h"
#include "rooms/room_records.h"

#include <soci/soci.h>

namespace brisklane::server::rooms {

namespace {

// Whether a BOOKED or CHECKED_IN stay of the room shares a night with [checkIn, checkOut).
bool overlapsAnotherStay(soci::session& sql, const ReservationFields& stay) {
    // Two stays overlap when each starts before the other ends. Against a stored stay from the 5th
    // to the 8th, one from the 7th to the 10th overlaps (5 < 10 and 8 > 7), while one from the 8th
    // to the 10th does not, as 8 > 8 fails.
    int overlapping = 0;
    sql << "SELECT COUNT(*) FROM reservations WHERE room_id = :room "
           "AND status IN ('BOOKED', 'CHECKED_IN') AND check_in < :checkOut "
           "AND check_out > :checkIn",
        soci::use(stay.roomId), soci::use(stay.checkOut), soci::use(stay.checkIn),
        soci::into(overlapping);
    return overlapping > 0;
}

} // namespace

Json listReservations(soci::session& sql, const std::string& tenantId) {
    Json reservations = Json::array();
    for (const auto& reservation : reservationsWhere(sql, "r.tenant_id = :t", {tenantId}))
        reservations.push_back(reservation.json());
    return reservations;
}

Json createReservation(db::Database& db, const activity::Actor& actor, const Json& body) {
    // A malformed body is refused here, before the transaction opens and any lock is taken.
    const ReservationFields stay = checkedReservationFields(body);
    const std::string id = newId();
    const std::string now = isoNow();
    // An actor without an account id is stored with an empty text, not NULL.
    const std::string createdById = actor.accountId.value_or(std::string());
    // Named variables, because the insert binds their values and NULL indicators by reference.
    db::NullableText phone(stay.guestPhone), method(stay.paymentMethod), bank(stay.transferBank),
        notes(stay.notes);

    db::WriteTransaction tx(db);
    // Taken before the room is known to exist; requireRoom() on the next line refuses an unknown
    // id.
    lockRoom(*tx, stay.roomId);
    const Room room = requireRoom(*tx, actor.tenantId, stay.roomId);
    if (room.status == wire::roomStatuses::maintenance)
        throw Refusal(RefusalKind::Conflict,
                      "This room is under maintenance — mark it available before booking it.");
    if (overlapsAnotherStay(*tx, stay))
        throw Refusal(RefusalKind::Conflict, "This room is already booked for those dates.");
    *tx << "INSERT INTO reservations (id, tenant_id, room_id, guest_name, guest_phone, check_in, "
           "check_out, total_amount, payment_method, transfer_bank, notes, status, "
           "created_by_id, created_by_name, created_at, updated_at) VALUES (:id, :t, :room, "
           ":guest, :phone, :checkIn, :checkOut, :total, :method, :bank, :notes, 'BOOKED', :by, "
           ":byName, :now, :now2)",
        soci::use(id), soci::use(actor.tenantId), soci::use(stay.roomId), soci::use(stay.guestName),
        soci::use(phone.value, phone.indicator), soci::use(stay.checkIn), soci::use(stay.checkOut),
        soci::use(stay.totalAmount), soci::use(method.value, method.indicator),
        soci::use(bank.value, bank.indicator), soci::use(notes.value, notes.indicator),
        soci::use(createdById), soci::use(actor.name), soci::use(now), soci::use(now);
    *tx << "UPDATE rooms SET times_booked = times_booked + 1, updated_at = :now WHERE id = :id",
        soci::use(now), soci::use(stay.roomId);
    // Read back inside the transaction, so the answer has the room's name and the same form as the
    // entries of listReservations().
    const Json reservation = requireReservation(*tx, actor.tenantId, id).json();
    activity::appendActivity(*tx, actor, "RESERVATION_CREATE",
                             clipped(stay.guestName, activity::kMetadataBytes) + " · " +
                                 clipped(room.name, activity::kMetadataBytes) + " · " +
                                 stay.checkIn + " → " + stay.checkOut);
    tx.commit();
    return reservation;
}

} // namespace brisklane::server::rooms

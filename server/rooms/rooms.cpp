/*
 * Lists, creates, edits and deletes a business's rooms and switches them between AVAILABLE and
 * MAINTENANCE. The writing functions share one course: a write transaction, the checks, the
 * change, a log entry and the commit, with roomJson() reading the room back for those that answer
 * with it. Changes that depend on status or bookings take lockRoom() first, names are guarded by
 * requireFreeName(), and OCCUPIED is never set here.
 */
#include "rooms/rooms.h"

#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "rooms/room_records.h"

#include <map>
#include <soci/soci.h>

namespace brisklane::server::rooms {

namespace {

// What the create and edit forms have in common. Status, booking count and active reservation are
// absent, so a form body cannot set them.
struct RoomFields {
    std::string name;
    std::string nameKey; // the name in lower case: one room per name
    db::NullableText type, notes;
    double ratePerNight = 0;
};

RoomFields checkedRoomFields(const Json& body) {
    const auto name = optionalTrimmedText(body, "name");
    if (!name)
        throw badInput("Room name is required.");
    return RoomFields{*name, asciiLower(*name), db::NullableText(optionalTrimmedText(body, "type")),
                      db::NullableText(optionalTrimmedText(body, "notes")),
                      amountMember(body, "ratePerNight", "The rate per night")};
}

// Refuses a name that another room of the business has; `roomId` is the room being renamed,
// empty for a new one.
void requireFreeName(soci::session& sql, const std::string& tenantId, const RoomFields& fields,
                     const std::string& roomId) {
    // Must come before the count: otherwise two desks could both count 0 and both store the name.
    // The key includes the tenant, so the same name in two businesses is two separate keys.
    db::serializeChecks(sql, "room-name", tenantId + ":" + fields.nameKey);
    int taken = 0;
    // Leaving out the room itself lets an edit keep its name or change only its case, such as
    // "Suite" to "SUITE", which has the same key.
    sql << "SELECT COUNT(*) FROM rooms WHERE tenant_id = :t AND name_key = :k AND id <> :id",
        soci::use(tenantId), soci::use(fields.nameKey), soci::use(roomId), soci::into(taken);
    if (taken > 0)
        throw Refusal(RefusalKind::Conflict,
                      "A room named \"" + fields.name + "\" already exists.");
}

Json roomJson(soci::session& sql, const std::string& tenantId, const std::string& roomId) {
    const Room room = requireRoom(sql, tenantId, roomId);
    if (room.activeReservationId.isNull())
        return room.json(std::nullopt);
    // `value` means something only when the indicator is not NULL, which the test above has made
    // sure of.
    return room.json(requireReservation(sql, tenantId, room.activeReservationId.value));
}

} // namespace

Json listRooms(soci::session& sql, const std::string& tenantId) {
    // Active reservations by id, fetched in one query so that the loop below needs none per room.
    std::map<std::string, Reservation> active;
    for (auto& reservation : reservationsWhere(
             sql, "r.id IN (SELECT active_reservation_id FROM rooms WHERE tenant_id = :t)",
             {tenantId}))
        active.emplace(reservation.id, std::move(reservation));
    Json rooms = Json::array();
    for (const auto& room : roomsWhere(sql, "m.tenant_id = :t", {tenantId})) {
        // A NULL column leaves the previous row's text in place: ask the indicator first.
        const auto it = room.activeReservationId.isNull()
                            ? active.end()
                            : active.find(room.activeReservationId.value);
        // An active id that the first query did not return gives a null active reservation instead
        // of a failure.
        rooms.push_back(room.json(it == active.end() ? std::nullopt : std::optional(it->second)));
    }
    return rooms;
}

Json createRoom(db::Database& db, const activity::Actor& actor, const Json& body) {
    RoomFields fields = checkedRoomFields(body);
    const std::string id = newId();
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    // The empty id matches no stored room, so every room of the business counts as another one.
    requireFreeName(*tx, actor.tenantId, fields, std::string());
    *tx << "INSERT INTO rooms (id, tenant_id, name, name_key, type, rate_per_night, status, "
           "notes, times_booked, created_at, updated_at) VALUES (:id, :t, :name, :key, :type, "
           ":rate, 'AVAILABLE', :notes, 0, :now, :now2)",
        soci::use(id), soci::use(actor.tenantId), soci::use(fields.name), soci::use(fields.nameKey),
        soci::use(fields.type.value, fields.type.indicator), soci::use(fields.ratePerNight),
        soci::use(fields.notes.value, fields.notes.indicator), soci::use(now), soci::use(now);
    // Read back through roomJson(), so a new room is answered in the same form as a listed one.
    const Json room = roomJson(*tx, actor.tenantId, id);
    activity::appendActivity(*tx, actor, "ROOM_CREATE",
                             clipped(fields.name, activity::kMetadataBytes));
    tx.commit();
    return room;
}

Json updateRoom(db::Database& db, const activity::Actor& actor, const std::string& roomId,
                const Json& body) {
    RoomFields fields = checkedRoomFields(body);
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    // Refuses an unknown id, or one of another business, before anything is written; the update
    // below filters by id alone.
    requireRoom(*tx, actor.tenantId, roomId);
    // The name is the only thing that needs guarding here: the update leaves status and bookings
    // alone, so lockRoom() is not taken.
    requireFreeName(*tx, actor.tenantId, fields, roomId);
    *tx << "UPDATE rooms SET name = :name, name_key = :key, type = :type, rate_per_night = :rate, "
           "notes = :notes, updated_at = :now WHERE id = :id",
        soci::use(fields.name), soci::use(fields.nameKey),
        soci::use(fields.type.value, fields.type.indicator), soci::use(fields.ratePerNight),
        soci::use(fields.notes.value, fields.notes.indicator), soci::use(now), soci::use(roomId);
    const Json room = roomJson(*tx, actor.tenantId, roomId);
    activity::appendActivity(*tx, actor, "ROOM_UPDATE",
                             clipped(fields.name, activity::kMetadataBytes));
    tx.commit();
    return room;
}

Json setRoomStatus(db::Database& db, const activity::Actor& actor, const std::string& roomId,
                   const Json& body) {
    const auto status = optionalText(body, "status");
    // An absent status differs from both values and is refused too, so `status` can be
    // dereferenced from here on.
    if (status != wire::roomStatuses::available && status != wire::roomStatuses::maintenance)
        throw badInput("A room's status can be set to AVAILABLE or MAINTENANCE.");
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    // Locked before the read, so a check-in cannot slip in between the OCCUPIED test and the
    // update.
    lockRoom(*tx, roomId);
    const Room room = requireRoom(*tx, actor.tenantId, roomId);
    // Applies to both target values: an occupied room becomes AVAILABLE only through check-out,
    // which also clears its active reservation.
    if (room.status == wire::roomStatuses::occupied)
        throw Refusal(RefusalKind::Conflict,
                      *status == wire::roomStatuses::maintenance
                          ? "A guest is checked in to this room — check them out before marking "
                            "it as maintenance."
                          : "A guest is checked in to this room — check them out to make it "
                            "available.");
    // Already in that status: nothing is written or logged, so there is nothing to commit.
    if (room.status == *status)
        return roomJson(*tx, actor.tenantId, roomId);
    *tx << "UPDATE rooms SET status = :status, updated_at = :now WHERE id = :id",
        soci::use(*status), soci::use(now), soci::use(roomId);
    const Json answer = roomJson(*tx, actor.tenantId, roomId);
    // `room` was read before the update, which is fine for its name; the new status comes from the
    // request.
    activity::appendActivity(*tx, actor, "ROOM_STATUS",
                             clipped(room.name, activity::kMetadataBytes) + ": " + *status);
    tx.commit();
    return answer;
}

void deleteRoom(db::Database& db, const activity::Actor& actor, const std::string& roomId) {
    db::WriteTransaction tx(db);
    // Keeps createReservation(), which takes the same lock, from adding a booking between the
    // count and the delete.
    lockRoom(*tx, roomId);
    const Room room = requireRoom(*tx, actor.tenantId, roomId);
    int reservations = 0;
    *tx << "SELECT COUNT(*) FROM reservations WHERE room_id = :id", soci::use(roomId),
        soci::into(reservations);
    // Counts reservations in any state, so even one cancelled booking keeps the room. This covers
    // an occupied room as well, since its guest has a reservation.
    if (reservations > 0)
        throw Refusal(RefusalKind::Conflict,
                      "This room has booking history — mark it as maintenance instead.");
    *tx << "DELETE FROM rooms WHERE id = :id", soci::use(roomId);
    // The row is gone by now, so the name comes from the copy read earlier.
    activity::appendActivity(*tx, actor, "ROOM_DELETE",
                             clipped(room.name, activity::kMetadataBytes));
    tx.commit();
}

} // namespace brisklane::server::rooms

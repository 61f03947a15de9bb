/*
 * Reads rooms and reservations from the database into plain structs and turns those into JSON.
 * Callers supply a WHERE condition and its parameters; the two list functions join it to fixed
 * SELECT and ORDER BY text, run it through Query, and collect the rows. The require functions
 * build on them to fetch one row by id and tenant, refusing when there is none. The column order
 * in each SELECT must match the order of the into() calls that read it.
 */
#include "rooms/room_records.h"

#include "core/refusal.h"
#include "db/transaction.h"

#include <soci/soci.h>

namespace brisklane::server::rooms {

namespace {

constexpr const char* kReservationSelect =
    "SELECT r.id, r.room_id, m.name, r.guest_name, r.guest_phone, r.check_in, r.check_out, "
    "r.total_amount, r.payment_method, r.transfer_bank, r.notes, r.status, r.created_by_name, "
    "r.created_at FROM reservations r JOIN rooms m ON m.id = r.room_id WHERE ";
// The id settles the order of reservations created at the same moment, so repeated reads list them
// alike.
constexpr const char* kReservationOrder = " ORDER BY r.created_at DESC, r.id DESC";

constexpr const char* kRoomSelect =
    "SELECT m.id, m.name, m.type, m.rate_per_night, m.status, m.notes, m.times_booked, "
    "m.active_reservation_id FROM rooms m WHERE ";
constexpr const char* kRoomOrder = " ORDER BY m.name_key, m.name, m.id";

// A statement over fixed query text with bound text parameters, read row by row into the
// variables given to into().
class Query {
public:
    // Parameters are bound without names, so they match the placeholders by position. The loop
    // binds the member copies, not the constructor's argument, because soci keeps references to
    // them until execution.
    Query(soci::session& sql, const std::string& text, std::vector<std::string> parameters)
        : m_parameters(std::move(parameters))
        , m_statement(sql) {
        m_statement.alloc();
        m_statement.prepare(text);
        for (auto& parameter : m_parameters)
            m_statement.exchange(soci::use(parameter));
    }

    template <typename T> void into(T& value) { m_statement.exchange(soci::into(value)); }
    // Chosen over the template for nullable columns. Without an indicator soci reports a NULL as
    // an error, so such a column must be read into a NullableText.
    void into(db::NullableText& text) {
        m_statement.exchange(soci::into(text.value, text.indicator));
    }

    // Call once, after the last into(), as this is where the registered variables are attached to
    // the statement. Passing false executes without fetching, so the first next() delivers the
    // first row.
    void start() {
        m_statement.define_and_bind();
        m_statement.execute(false);
    }

    bool next() { return m_statement.fetch(); }

private:
    // Declared before the statement so that it is built first and destroyed last; the statement
    // refers to these strings for its whole life.
    std::vector<std::string> m_parameters;
    soci::statement m_statement;
};

} // namespace

Json Reservation::json() const {
    return Json{{"id", id},
                {"roomId", roomId},
                {"room", {{"id", roomId}, {"name", roomName}}},
                {"guestName", guestName},
                {"guestPhone", guestPhone.json()},
                {"checkIn", checkIn},
                {"checkOut", checkOut},
                {"totalAmount", totalAmount},
                {"paymentMethod", paymentMethod.json()},
                {"transferBank", transferBank.json()},
                {"notes", notes.json()},
                {"status", status},
                {"createdByName", createdByName},
                {"createdAt", createdAt}};
}

// The caller must look up the active reservation; this method does not consult
// activeReservationId, so passing none gives null even when the room has one.
Json Room::json(const std::optional<Reservation>& activeReservation) const {
    return Json{
        {"id", id},
        {"name", name},
        {"type", type.json()},
        {"ratePerNight", ratePerNight},
        {"status", status},
        {"notes", notes.json()},
        {"timesBooked", timesBooked},
        {"activeReservation", activeReservation ? activeReservation->json() : Json(nullptr)}};
}

// The condition becomes part of the SQL text, so it must be fixed text with placeholders, and
// outside values belong in the parameters.
std::vector<Reservation> reservationsWhere(soci::session& sql, const std::string& condition,
                                           std::vector<std::string> parameters) {
    // One buffer receives every row. The statement holds references to its fields, so it must stay
    // in place until the last fetch, and each row is copied out before the next one overwrites it.
    Reservation row;
    Query query(sql, kReservationSelect + condition + kReservationOrder, std::move(parameters));
    for (auto* text : {&row.id, &row.roomId, &row.roomName, &row.guestName})
        query.into(*text);
    query.into(row.guestPhone);
    query.into(row.checkIn);
    query.into(row.checkOut);
    query.into(row.totalAmount);
    for (auto* text : {&row.paymentMethod, &row.transferBank, &row.notes})
        query.into(*text);
    for (auto* text : {&row.status, &row.createdByName, &row.createdAt})
        query.into(*text);
    query.start();
    std::vector<Reservation> rows;
    while (query.next())
        rows.push_back(row);
    return rows;
}

std::vector<Room> roomsWhere(soci::session& sql, const std::string& condition,
                             std::vector<std::string> parameters) {
    Room row;
    Query query(sql, kRoomSelect + condition + kRoomOrder, std::move(parameters));
    query.into(row.id);
    query.into(row.name);
    query.into(row.type);
    query.into(row.ratePerNight);
    query.into(row.status);
    query.into(row.notes);
    query.into(row.timesBooked);
    query.into(row.activeReservationId);
    query.start();
    std::vector<Room> rows;
    while (query.next())
        rows.push_back(row);
    return rows;
}

// Matching on the tenant as well makes another business's room look the same as a missing one.
// Callers rely on this check when they later update the room by id alone.
Room requireRoom(soci::session& sql, const std::string& tenantId, const std::string& roomId) {
    auto rooms = roomsWhere(sql, "m.id = :id AND m.tenant_id = :t", {roomId, tenantId});
    if (rooms.empty())
        throw Refusal(RefusalKind::NotFound, "That room no longer exists.");
    return std::move(rooms.front());
}

Reservation requireReservation(soci::session& sql, const std::string& tenantId,
                               const std::string& reservationId) {
    auto reservations =
        reservationsWhere(sql, "r.id = :id AND r.tenant_id = :t", {reservationId, tenantId});
    if (reservations.empty())
        throw Refusal(RefusalKind::NotFound, "That booking no longer exists.");
    return std::move(reservations.front());
}

// Call it before reading the state a decision depends on; anything read earlier may have changed
// while waiting for the lock.
void lockRoom(soci::session& sql, const std::string& roomId) {
    db::serializeChecks(sql, "room", roomId);
}

} // namespace brisklane::server::rooms

/*
 * Opens, changes, closes and lists the shifts of a till. Opening, moving cash and closing follow
 * one path: start a write transaction, take the till's turn, check the state, write, log the
 * activity, commit. A refusal thrown on the way leaves before the commit. An open shift's figures
 * are computed from the database when it is described, while the close stores the finished record
 * as text, and later reads return that text parsed.
 */
#include "shifts/shifts.h"

#include "common/wire_texts.h"
#include "core/clock.h"
#include "core/random.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"
#include "shifts/shift_activity_text.h"
#include "shifts/shift_record.h"
#include "shifts/till_shift.h"

#include <limits>
#include <soci/soci.h>

namespace brisklane::server::shifts {

namespace {

// Stored times are ISO texts, so the empty text sorts before every one of them.
constexpr const char* kBeforeAnyOpening = "";
// Limits a list asked for without a day; giving either day lifts this cap.
constexpr int kNewestShiftsWithoutDays = 1000;

// An actor without an account id gets an empty one, the same form openShift and moveCash store.
ShiftPerson personOf(const sales::Cashier& cashier) {
    return {cashier.actor.accountId.value_or(std::string()), cashier.actor.name, cashier.staffCode};
}

// The shift as it stands: a closed one as its close recorded it, an open one with what it has
// taken so far.
Json describe(soci::session& sql, const ShiftRow& row, const ShiftBusiness& business,
              bool showExpected) {
    // Parsing the stored text means that a sale voided after the close does not alter the closed
    // shift's figures.
    if (row.closed())
        return Json::parse(row.record.value);
    const auto movements = movementsOf(sql, row.id);
    return shiftJson(row, movements, figuresOf(sql, row.id, movements), business, std::nullopt,
                     showExpected);
}

// The open shift that the caller may change, with its till's turn taken: an unknown shift,
// another cashier's and a closed one are refused.
ShiftRow changeableShift(soci::session& sql, const ShiftCaller& caller, const std::string& id,
                         const std::string& notYours) {
    const std::string& tenantId = caller.cashier.actor.tenantId;
    // This first read is needed to learn which till the shift belongs to, since the turn is taken
    // per till. The shift's own till counts here, not the caller's: a manager may act from another
    // one.
    auto row = findShift(sql, tenantId, id);
    if (!row)
        throw Refusal(RefusalKind::NotFound, "That shift does not exist.");
    serializeTill(sql, tenantId, row->terminalId);
    // Read again in the till's turn: a close may have come first.
    row = findShift(sql, tenantId, id);
    // An actor without an account id compares unequal to the stored text, even an empty one, so it
    // gets past this check only as a manager.
    if (row->openedById != caller.cashier.actor.accountId && !caller.manager)
        throw Refusal(RefusalKind::Forbidden, notYours);
    // Comes after the ownership check, so a cashier asking for another's closed shift gets
    // Forbidden, not Conflict.
    if (row->closed())
        throw Refusal(RefusalKind::Conflict, "This shift is closed; it cannot be changed.");
    return *row;
}

} // namespace

Json openShift(db::Database& db, const ShiftCaller& caller, double openingFloat) {
    const auto& actor = caller.cashier.actor;
    if (!actor.terminalId)
        throw badInput("This till sends no terminal id, so it cannot open a shift.");
    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    // The turn must come before the check: two openings at once on a till could otherwise both
    // find no open shift and both insert one.
    serializeTill(sql, actor.tenantId, *actor.terminalId);
    if (shiftOpenOn(sql, actor.tenantId, *actor.terminalId))
        throw Refusal(RefusalKind::Conflict, "A shift is already open on this till.");

    ShiftRow row;
    row.id = newId();
    row.terminalId = *actor.terminalId;
    row.openedById = actor.accountId.value_or(std::string());
    row.openedByName = actor.name;
    row.openedByStaffCode = db::NullableText(caller.cashier.staffCode);
    row.openedAt = isoNow();
    row.openingFloat = openingFloat;
    sql << "INSERT INTO shifts (id, tenant_id, terminal_id, opened_by_id, opened_by_name, "
           "opened_by_staff_code, opened_at, opening_float) VALUES (:id, :t, :d, :by, :name, "
           ":code, :at, :float)",
        soci::use(row.id), soci::use(actor.tenantId), soci::use(row.terminalId),
        soci::use(row.openedById), soci::use(row.openedByName),
        soci::use(row.openedByStaffCode.value, row.openedByStaffCode.indicator),
        soci::use(row.openedAt), soci::use(row.openingFloat);
    // Described inside the transaction, so a business without settings is refused here, before the
    // inserted shift is committed.
    Json shift = describe(sql, row, shiftBusinessOf(sql, actor.tenantId), caller.manager);
    activity::appendActivity(sql, actor, "SHIFT_OPEN",
                             openActivityText(row.terminalId, openingFloat));
    tx.commit();
    return shift;
}

Json currentShift(soci::session& sql, const ShiftCaller& caller) {
    const auto& actor = caller.cashier.actor;
    // Unlike in openShift, a till without an id is no error here; it has no shift, and the answer
    // is a JSON null.
    if (!actor.terminalId)
        return nullptr;
    const auto id = shiftOpenOn(sql, actor.tenantId, *actor.terminalId);
    if (!id)
        return nullptr;
    return describe(sql, *findShift(sql, actor.tenantId, *id), shiftBusinessOf(sql, actor.tenantId),
                    caller.manager);
}

Json moveCash(db::Database& db, const ShiftCaller& caller, const std::string& shiftId,
              const CashMovement& movement) {
    const auto& actor = caller.cashier.actor;
    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    const ShiftRow row =
        changeableShift(sql, caller, shiftId,
                        "Only the cashier who opened this shift or a manager can move cash "
                        "in it.");
    // The count is the next free position: with movements at 0 and 1 it gives 2. The till's turn
    // keeps two movements from counting the same number, and movementsOf sorts by this position.
    int position = 0;
    sql << "SELECT COUNT(*) FROM shift_movements WHERE shift_id = :s", soci::use(row.id),
        soci::into(position);
    const std::string byId = actor.accountId.value_or(std::string());
    db::NullableText code(caller.cashier.staffCode);
    const std::string now = isoNow();
    sql << "INSERT INTO shift_movements (shift_id, position, type, amount, reason, by_id, "
           "by_name, by_staff_code, created_at) VALUES (:s, :p, :type, :amount, :reason, :by, "
           ":name, :code, :at)",
        soci::use(row.id), soci::use(position), soci::use(movement.type),
        soci::use(movement.amount), soci::use(movement.reason), soci::use(byId),
        soci::use(actor.name), soci::use(code.value, code.indicator), soci::use(now);
    // The row read earlier still holds, as a movement changes nothing in it; describe reads the
    // movements again and so includes the new one.
    Json shift = describe(sql, row, shiftBusinessOf(sql, actor.tenantId), caller.manager);
    activity::appendActivity(
        sql, actor, movement.type == wire::cashMovements::in ? "SHIFT_CASH_IN" : "SHIFT_CASH_OUT",
        cashActivityText(row.id, movement.amount, movement.reason));
    tx.commit();
    return shift;
}

Json closeShift(db::Database& db, const ShiftCaller& caller, const std::string& shiftId,
                const ShiftCount& count) {
    const auto& actor = caller.cashier.actor;
    db::WriteTransaction tx(db);
    soci::session& sql = *tx;
    const ShiftRow row = changeableShift(
        sql, caller, shiftId, "Only the cashier who opened this shift or a manager can close it.");
    // Read within the till's turn, so a sale that takes the same turn cannot slip in between these
    // sums and the close.
    const auto movements = movementsOf(sql, row.id);
    const ShiftFigures figures = figuresOf(sql, row.id, movements);
    const ShiftClosing closing{isoNow(), personOf(caller.cashier), count.countedCash, count.note};
    // Calls shiftJson directly because describe would treat the row as open. With a closing passed
    // in, the expected cash and the difference are numbers, not null, which the get calls below
    // rely on.
    const Json shift =
        shiftJson(row, movements, figures, shiftBusinessOf(sql, actor.tenantId), closing, true);
    // The replace handler swaps invalid UTF-8 for a replacement character; the default one throws,
    // and a bad byte in a name or note would then block the close.
    const std::string record = shift.dump(-1, ' ', false, Json::error_handler_t::replace);
    const double expected = shift["expectedCash"].get<double>();
    // soci::use binds by reference, so these are named variables that live until the statement has
    // run.
    db::NullableText code(caller.cashier.staffCode), note(count.note);
    sql << "UPDATE shifts SET closed_by_id = :by, closed_by_name = :name, "
           "closed_by_staff_code = :code, closed_at = :at, counted_cash = :counted, "
           "expected_cash = :expected, close_note = :note, record = :record WHERE id = :id",
        soci::use(closing.closedBy.id), soci::use(closing.closedBy.name),
        soci::use(code.value, code.indicator), soci::use(closing.closedAt),
        soci::use(count.countedCash), soci::use(expected), soci::use(note.value, note.indicator),
        soci::use(record), soci::use(row.id);
    activity::appendActivity(
        sql, actor, "SHIFT_CLOSE",
        closeActivityText(row.id, expected, count.countedCash, shift["difference"].get<double>()));
    tx.commit();
    return shift;
}

Json listShifts(soci::session& sql, const std::string& tenantId,
                const std::optional<sales::LocalDay>& from,
                const std::optional<sales::LocalDay>& to) {
    // The range includes its start and excludes its end; a day left out leaves that side open.
    const std::string start = from ? sales::utcStartOf(*from) : kBeforeAnyOpening;
    const std::string end = to ? sales::utcEndOf(*to) : std::string(sales::afterEveryStoredTime);
    const int limit = from || to ? std::numeric_limits<int>::max() : kNewestShiftsWithoutDays;
    // The ids are collected first because describing a shift runs further queries on the same
    // session, which would fall between the fetches of this statement.
    std::vector<std::string> ids;
    std::string id;
    soci::statement st =
        (sql.prepare << "SELECT id FROM shifts WHERE tenant_id = :t AND opened_at >= :start "
                        "AND opened_at < :end ORDER BY opened_at DESC, id LIMIT :limit",
         soci::use(tenantId), soci::use(start), soci::use(end), soci::use(limit), soci::into(id));
    st.execute();
    while (st.fetch())
        ids.push_back(id);
    const ShiftBusiness business = shiftBusinessOf(sql, tenantId);
    Json shifts = Json::array();
    // No ShiftCaller comes in here, so open shifts show their expected cash whoever asks; closed
    // ones come from their stored records.
    for (const auto& shiftId : ids)
        shifts.push_back(describe(sql, *findShift(sql, tenantId, shiftId), business, true));
    return Json{{"shifts", std::move(shifts)}};
}

} // namespace brisklane::server::shifts

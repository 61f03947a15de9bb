/*
 * Turns one scan of a staff code into a clock-in or a clock-out for the member's local day. The
 * code is resolved to an account, then the day's row decides the outcome: no row inserts one, a
 * row without clock_out is completed, and a finished row is refused. The account lookup, the
 * policy, the row and the activity entry all go through one write transaction, so the clocking and
 * its log entry are committed together.
 */
#include "attendance/attendance_scan.h"

#include "attendance/attendance_policy.h"
#include "attendance/attendance_records.h"
#include "auth/account_store.h"
#include "core/clock.h"
#include "core/json_fields.h"
#include "core/random.h"
#include "core/refusal.h"
#include "core/text.h"
#include "db/database.h"
#include "db/transaction.h"
#include "sales/local_time.h"

#include <chrono>
#include <ctime>
#include <soci/soci.h>

namespace brisklane::server::attendance {

namespace {

// Gives nullopt when the account has no row for that day, which the caller takes as not yet
// clocked in. clock_out is read through db::into because it stays unset between the two scans.
std::optional<AttendanceRecord> recordOfDay(soci::session& sql, const std::string& accountId,
                                            const std::string& day) {
    AttendanceRecord r;
    sql << "SELECT id, account_id, staff_name, staff_code, day, clock_in, clock_out, late, "
           "early_departure FROM attendance_records WHERE account_id = :account AND day = :day",
        soci::use(accountId), soci::use(day), soci::into(r.id), soci::into(r.accountId),
        soci::into(r.staffName), soci::into(r.staffCode), soci::into(r.day), soci::into(r.clockIn),
        db::into(r.clockOut), soci::into(r.late), soci::into(r.earlyDeparture);
    if (!sql.got_data())
        return std::nullopt;
    return r;
}

} // namespace

Json scanAttendance(db::Database& db, const activity::Actor& actor, const Json& body) {
    // A code made only of blanks trims to nothing, so it is refused as bad input before any
    // transaction is opened.
    const std::string code = trimmed(requiredText(body, "staffCode"));
    if (code.empty())
        throw badInput("Scan or type a staff code.");

    db::WriteTransaction tx(db);
    // The lookup is bound to the actor's tenant, so a code of another business is answered like an
    // unknown one.
    const auto member = auth::findAccountByStaffCode(*tx, actor.tenantId, code);
    if (!member || !member->active)
        throw Refusal(RefusalKind::NotFound, "No staff member has this code.");
    // Two stations scanning one card at once must not both clock the member in, or out.
    db::serializeChecks(*tx, "attendance-scan", member->id);
    // The clock is read once, so the day, the clock time, the late or early flag and created_at
    // all describe the same instant.
    const auto now = std::chrono::system_clock::now();
    const std::time_t at = std::chrono::system_clock::to_time_t(now);
    // The local day is the key of the row: a scan just after local midnight finds no row and
    // clocks in anew, even if the day before was never clocked out.
    const std::string day = sales::dayText(sales::localDayOf(at));
    const int secondsIntoDay = sales::secondsIntoLocalDay(at);
    const AttendancePolicy policy = readPolicy(*tx, actor.tenantId);

    auto record = recordOfDay(*tx, member->id, day);
    std::string action;
    if (!record) {
        action = "IN";
        record.emplace();
        record->id = newId();
        record->accountId = member->id;
        record->staffName = member->name;
        record->staffCode = member->staffCode;
        record->day = day;
        record->clockIn = sales::localIsoTime(at);
        record->late = isLateClockIn(policy, secondsIntoDay) ? 1 : 0;
        const std::string createdAt = isoTime(now);
        *tx << "INSERT INTO attendance_records (id, tenant_id, account_id, staff_name, staff_code, "
               "day, clock_in, late, early_departure, created_at) VALUES (:id, :t, :account, "
               ":name, :code, :day, :clockIn, :late, 0, :now)",
            soci::use(record->id), soci::use(actor.tenantId), soci::use(record->accountId),
            soci::use(record->staffName), soci::use(record->staffCode), soci::use(record->day),
            soci::use(record->clockIn), soci::use(record->late), soci::use(createdAt);
    } else if (record->clockOut.isNull()) {
        // The same row is completed, so clock_in and the late flag from the first scan stay as
        // they were.
        action = "OUT";
        record->clockOut = db::NullableText(sales::localIsoTime(at));
        record->earlyDeparture = isEarlyClockOut(policy, secondsIntoDay) ? 1 : 0;
        *tx << "UPDATE attendance_records SET clock_out = :clockOut, early_departure = :early "
               "WHERE id = :id",
            soci::use(record->clockOut.value), soci::use(record->earlyDeparture),
            soci::use(record->id);
    } else {
        throw Refusal(RefusalKind::Conflict, "Already clocked out today.");
    }

    std::string text = clipped(member->name, activity::kMetadataBytes) +
                       (action == "IN" ? " clocked in" : " clocked out");
    // The late flag is still set on the row when the member clocks out, so it is mentioned only
    // for "IN". A late start and an early finish thus log " clocked in (late)" and then " clocked
    // out (early)".
    if (record->late != 0 && action == "IN")
        text += " (late)";
    if (record->earlyDeparture != 0)
        text += " (early)";
    activity::appendActivity(*tx, actor, "ATTENDANCE_SCAN", text);
    tx.commit();
    return Json{
        {"action", action},
        {"staff", {{"id", member->id}, {"name", member->name}, {"staffCode", member->staffCode}}},
        {"record", record->json()}};
}

} // namespace brisklane::server::attendance

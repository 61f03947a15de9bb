/*
 * Lists a tenant's attendance rows as JSON. listAttendance binds the columns to one
 * AttendanceRecord and calls its json() after each fetch.
 */
#include "attendance/attendance_records.h"

#include <soci/soci.h>

namespace brisklane::server::attendance {

namespace {

// More than a station shows; enough for a week of a large staff.
constexpr int kMostRecords = 500;

} // namespace

// The flags are integers in the database; anything but 0 becomes true.
Json AttendanceRecord::json() const {
    return Json{{"id", id},
                {"userId", accountId},
                {"staffName", staffName},
                {"staffCode", staffCode},
                {"date", day},
                {"clockIn", clockIn},
                {"clockOut", clockOut.json()},
                {"late", late != 0},
                {"earlyDeparture", earlyDeparture != 0}};
}

Json listAttendance(soci::session& sql, const std::string& tenantId) {
    // Every fetch overwrites this one record, so each row has to be turned into JSON before the
    // next fetch.
    AttendanceRecord r;
    soci::statement st =
        (sql.prepare << "SELECT id, account_id, staff_name, staff_code, day, clock_in, clock_out, "
                        "late, early_departure FROM attendance_records WHERE tenant_id = :t "
                        "ORDER BY created_at DESC, id DESC LIMIT :most",
         soci::use(tenantId), soci::use(kMostRecords), soci::into(r.id), soci::into(r.accountId),
         soci::into(r.staffName), soci::into(r.staffCode), soci::into(r.day), soci::into(r.clockIn),
         db::into(r.clockOut), soci::into(r.late), soci::into(r.earlyDeparture));
    st.execute();
    Json records = Json::array();
    while (st.fetch())
        records.push_back(r.json());
    return records;
}

} // namespace brisklane::server::attendance

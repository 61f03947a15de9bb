/*
 * Builds the monthly attendance report. countsOf gathers the month's records by account in one
 * query, then attendanceReport walks the active accounts by name and joins each to its counts in
 * memory. That way members without a single record still appear, and records of inactive accounts
 * are left out. Days absent are not stored: absentDays works them out from the calendar and the
 * set of days present.
 */
#include "attendance/attendance_report.h"

#include "core/refusal.h"
#include "sales/local_time.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <soci/soci.h>

namespace brisklane::server::attendance {

namespace {

using sales::LocalDay;

struct MemberCounts {
    // A set, so two records on one day count as one day present.
    std::set<std::string> daysPresent;
    int late = 0;
    int leftEarly = 0;
};

// The month's first day; none unless the text is "YYYY-MM".
std::optional<LocalDay> firstDayOf(const std::string& month) {
    if (month.size() != 7)
        return std::nullopt;
    // "2026-02" is tried as "2026-02-01", which leaves the judging of digits and month to
    // parseLocalDay.
    return sales::parseLocalDay(month + "-01");
}

// Gives days on one continuous count, so dates compare correctly across months and years and yield
// a weekday.
std::chrono::sys_days daysOf(const LocalDay& day) {
    return std::chrono::year(day.year) / std::chrono::month(static_cast<unsigned>(day.month)) /
           std::chrono::day(static_cast<unsigned>(day.day));
}

LocalDay lastDayOf(const LocalDay& first) {
    // The calendar settles the month's length: 28 days for February 2026, 29 for February 2028.
    const std::chrono::year_month_day_last last{
        std::chrono::year(first.year) / std::chrono::month(static_cast<unsigned>(first.month)) /
        std::chrono::last};
    return {first.year, first.month, static_cast<int>(unsigned(last.day()))};
}

// Working days (Monday to Friday) from `from` to `to`, both included, that are not `present`.
int absentDays(const LocalDay& from, const LocalDay& to, const std::set<std::string>& present) {
    int absent = 0;
    // From Monday 2026-03-02 to Sunday 2026-03-08 with the 2nd, 3rd and 7th present, the 4th, 5th
    // and 6th are absent: 3. Saturday's attendance makes up for none of them. When `from` is after
    // `to` the loop never runs and the result is 0.
    for (LocalDay day = from; daysOf(day) <= daysOf(to); day = sales::addDays(day, 1)) {
        const std::chrono::weekday weekday{daysOf(day)};
        if (weekday != std::chrono::Saturday && weekday != std::chrono::Sunday &&
            !present.contains(sales::dayText(day)))
            ++absent;
    }
    return absent;
}

std::map<std::string, MemberCounts> countsOf(soci::session& sql, const std::string& tenantId,
                                             const LocalDay& first, const LocalDay& last) {
    // Days are stored as "YYYY-MM-DD", so comparing them as text in the query follows date order.
    const std::string from = sales::dayText(first), to = sales::dayText(last);
    std::string accountId, day;
    int late = 0, early = 0;
    soci::statement st =
        (sql.prepare << "SELECT account_id, day, late, early_departure FROM attendance_records "
                        "WHERE tenant_id = :t AND day >= :from AND day <= :to",
         soci::use(tenantId), soci::use(from), soci::use(to), soci::into(accountId),
         soci::into(day), soci::into(late), soci::into(early));
    st.execute();
    std::map<std::string, MemberCounts> counts;
    while (st.fetch()) {
        // The first record of an account creates its entry with zero counts.
        MemberCounts& member = counts[accountId];
        member.late += late != 0 ? 1 : 0;
        member.leftEarly += early != 0 ? 1 : 0;
        member.daysPresent.insert(day);
    }
    return counts;
}

} // namespace

Json attendanceReport(soci::session& sql, const std::string& tenantId, const std::string& month) {
    const LocalDay today = sales::localToday();
    const auto first = month.empty() ? LocalDay{today.year, today.month, 1} : firstDayOf(month);
    if (!first)
        throw badInput("\"month\" must be a month in the form YYYY-MM, such as 2026-03.");
    const LocalDay last = lastDayOf(*first);
    const auto counts = countsOf(sql, tenantId, *first, last);
    // A past month counts to its last day and the current one to today, today included. For a
    // future month this falls before the first day, so nobody has absences.
    const LocalDay countUntil = daysOf(last) < daysOf(today) ? last : today;

    std::string id, name, code, createdAt;
    soci::statement st =
        (sql.prepare << "SELECT id, name, staff_code, created_at FROM accounts "
                        "WHERE tenant_id = :t AND active = 1 ORDER BY LOWER(name), name, id",
         soci::use(tenantId), soci::into(id), soci::into(name), soci::into(code),
         soci::into(createdAt));
    st.execute();
    Json report = Json::array();
    while (st.fetch()) {
        // Shared by all members without records; static const lets the reference below bind to it
        // without a copy.
        static const MemberCounts none;
        const auto it = counts.find(id);
        const MemberCounts& member = it == counts.end() ? none : it->second;
        // Nobody is absent before their account existed.
        const auto createdDay =
            sales::parseLocalDay(sales::localIsoFromUtc(createdAt).substr(0, 10));
        // An account created on the 10th is counted from the 10th; one created earlier, or whose
        // date does not parse, from the 1st. One created after the month ended gets 0 absences.
        const LocalDay countFrom =
            createdDay && daysOf(*createdDay) > daysOf(*first) ? *createdDay : *first;
        report.push_back({{"userId", id},
                          {"staffName", name},
                          {"staffCode", code},
                          {"daysPresent", member.daysPresent.size()},
                          {"daysLate", member.late},
                          {"daysLeftEarly", member.leftEarly},
                          {"daysAbsent", absentDays(countFrom, countUntil, member.daysPresent)}});
    }
    return Json{{"month", sales::dayText(*first).substr(0, 7)}, {"report", report}};
}

} // namespace brisklane::server::attendance

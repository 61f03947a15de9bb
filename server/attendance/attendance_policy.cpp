/*
 * Reads, checks and saves each tenant's working hours, and judges clock-ins and clock-outs against
 * them. Times travel as "HH:mm" in JSON and in the database but are minutes after midnight in
 * AttendancePolicy; minuteOfDay and clockText convert between the two. updatePolicy validates the
 * whole body before it opens a transaction, then stores the policy and its activity entry
 * together.
 */
#include "attendance/attendance_policy.h"

#include "core/clock.h"
#include "core/json_fields.h"
#include "core/refusal.h"
#include "db/database.h"
#include "db/transaction.h"

#include <cstdio>
#include <optional>
#include <soci/soci.h>

namespace brisklane::server::attendance {

namespace {

// The refusal text in checkedGrace spells this number out, so change both together.
constexpr int kMostGraceMinutes = 240;

// The minutes after midnight of "HH:mm" (two digits each), or none.
std::optional<int> minuteOfDay(const std::string& text) {
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length test comes first because digit() indexes the text without a bounds check of its
    // own.
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
        return std::nullopt;
    const int hours = (text[0] - '0') * 10 + (text[1] - '0');
    const int minutes = (text[3] - '0') * 10 + (text[4] - '0');
    if (hours > 23 || minutes > 59)
        return std::nullopt;
    // "08:30" gives 8 * 60 + 30 = 510; clockText turns 510 back into "08:30".
    return hours * 60 + minutes;
}

std::string clockText(int minuteOfDay) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minuteOfDay / 60, minuteOfDay % 60);
    return text;
}

int checkedTime(const Json& body, const char* key, const char* what) {
    const auto minute = minuteOfDay(requiredText(body, key));
    if (!minute)
        throw badInput(std::string("Enter the ") + what + " (\"" + key +
                       "\") as HH:mm, from 00:00 to 23:59.");
    return *minute;
}

int checkedGrace(const Json& body) {
    const auto it = body.find("lateGraceMinutes");
    // The type is tested before the value is read, so text, null and fractions such as 7.5 are
    // refused. The range is tested as long long, so a large number is refused before the cast to
    // int could change it.
    if (it == body.end() || !it->is_number_integer() || it->get<long long>() < 0 ||
        it->get<long long>() > kMostGraceMinutes)
        throw badInput("The grace (\"lateGraceMinutes\") must be a whole number of minutes from 0 "
                       "to 240.");
    return static_cast<int>(it->get<long long>());
}

} // namespace

bool isLateClockIn(const AttendancePolicy& policy, int secondsIntoDay) {
    // With resumption at 08:00 and 10 minutes of grace the limit is (480 + 10) * 60 = 29400
    // seconds: 08:10:00 is on time, 08:10:01 is late.
    return secondsIntoDay > (policy.resumptionMinute + policy.lateGraceMinutes) * 60;
}

bool isEarlyClockOut(const AttendancePolicy& policy, int secondsIntoDay) {
    // For 17:00 the limit is 61200 seconds: 16:59:59 is early, 17:00:00 is not.
    return secondsIntoDay < policy.checkoutMinute * 60;
}

AttendancePolicy readPolicy(soci::session& sql, const std::string& tenantId) {
    std::string resumption, checkout;
    int grace = 0;
    sql << "SELECT resumption_time, checkout_time, late_grace_minutes FROM attendance_policies "
           "WHERE tenant_id = :t",
        soci::use(tenantId), soci::into(resumption), soci::into(checkout), soci::into(grace);
    AttendancePolicy policy;
    if (!sql.got_data())
        return policy;
    // A stored time that does not parse falls back to its own default without disturbing the other
    // fields.
    policy.resumptionMinute = minuteOfDay(resumption).value_or(policy.resumptionMinute);
    policy.checkoutMinute = minuteOfDay(checkout).value_or(policy.checkoutMinute);
    policy.lateGraceMinutes = grace;
    return policy;
}

Json policyJson(const AttendancePolicy& policy) {
    return Json{{"resumptionTime", clockText(policy.resumptionMinute)},
                {"checkoutTime", clockText(policy.checkoutMinute)},
                {"lateGraceMinutes", policy.lateGraceMinutes}};
}

AttendancePolicy updatePolicy(db::Database& db, const activity::Actor& actor, const Json& body) {
    // Braced initializers run in order, so when several fields are bad the refusal names the
    // first: resumption, checkout, then grace.
    const AttendancePolicy policy{checkedTime(body, "resumptionTime", "resumption time"),
                                  checkedTime(body, "checkoutTime", "checkout time"),
                                  checkedGrace(body)};
    const std::string resumption = clockText(policy.resumptionMinute);
    const std::string checkout = clockText(policy.checkoutMinute);
    const std::string now = isoNow();

    db::WriteTransaction tx(db);
    *tx << "INSERT INTO attendance_policies (tenant_id, resumption_time, checkout_time, "
           "late_grace_minutes, updated_at) VALUES (:t, :resumption, :checkout, :grace, :now) "
           "ON CONFLICT (tenant_id) DO UPDATE SET resumption_time = excluded.resumption_time, "
           "checkout_time = excluded.checkout_time, "
           "late_grace_minutes = excluded.late_grace_minutes, updated_at = excluded.updated_at",
        soci::use(actor.tenantId), soci::use(resumption), soci::use(checkout),
        soci::use(policy.lateGraceMinutes), soci::use(now);
    // Comes last because appendActivity may hold the log's turn until the transaction ends; the
    // commit is reached only if both writes succeeded.
    activity::appendActivity(*tx, actor, "ATTENDANCE_POLICY_UPDATE",
                             resumption + "–" + checkout + ", grace " +
                                 std::to_string(policy.lateGraceMinutes) + " min");
    tx.commit();
    return policy;
}

} // namespace brisklane::server::attendance

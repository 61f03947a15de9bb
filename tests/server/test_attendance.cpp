// The attendance station and office through the real service, in a local time one hour east of
// UTC: the late and early rules, the policy and its checks, clocking in and out by staff code,
// stations scanning one card at once, and the monthly report.

#include "attendance/attendance_policy.h"
#include "staff_fixture.h"

#include <algorithm>
#include <thread>

using namespace brisklane::testing;
using brisklane::server::attendance::AttendancePolicy;
using brisklane::server::attendance::isEarlyClockOut;
using brisklane::server::attendance::isLateClockIn;

namespace {

// Checks the late and early rules directly, then drives the attendance routes with staff codes and
// compares answers, stored records and log entries. Scans happen at the real time of day, so the
// tests choose policies whose outcome hardly depends on the clock, or not at all. A Station
// bundles the server, a client and the signed-in owner, whose token the helpers use. The monthly
// report needs fixed dates instead, so its records are written straight into the database. Dates
// are local, in the zone registered here for the whole test run.
const auto* const kLocalTime = ::testing::AddGlobalTestEnvironment(new WestAfricaTime);

// Built from top to bottom: the client needs the server, and the owner is set up through the
// client.
struct Station {
    TestServer server;
    Api api{server};
    Owner owner = ownerOf(api);

    Answer scan(const std::string& code) {
        return api.post("/api/attendance/scan", {{"staffCode", code}}, owner.token);
    }
    // Sends all three settings, as a save replaces the whole policy. The grace is an int here, so
    // bodies with a fraction, a string or a missing field have to go through api.send as raw text.
    Answer setPolicy(const std::string& resumption, const std::string& checkout, int grace) {
        return api.put("/api/attendance/policy",
                       {{"resumptionTime", resumption},
                        {"checkoutTime", checkout},
                        {"lateGraceMinutes", grace}},
                       owner.token);
    }
    // A member made through the staff route; gives its staff object.
    Json member(const std::string& name, const std::string& email) {
        return createMember(api, owner.token, newMember(name, email));
    }
};

// Today in the process's local zone, the day a scan is filed under. Near midnight it can differ
// from the UTC date: 23:30 UTC is already 00:30 of the next day here.
std::string todayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    // The braces evaluate both arguments before the string is built, so the buffer is filled by
    // then. strftime returns the length written, 10 for a date such as 2025-03-17, which fits the
    // 16 characters.
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d", &local)};
}

} // namespace

TEST(AttendanceRules, LateAfterResumptionPlusGraceAndEarlyBeforeCheckout) {
    // The policy holds minutes since midnight, while the rules take seconds. Late begins after
    // (480 + 10) * 60 = 29400 seconds, and early ends at 1020 * 60 = 61200.
    const AttendancePolicy policy{8 * 60, 17 * 60, 10}; // 08:00, 17:00, 10 minutes
    struct Case {
        int secondsIntoDay;
        bool late, early;
    };
    // Both rules are asked about the same moment, though a real scan needs only one of them. Each
    // limit is tested on both sides, since late uses "after" and early uses "before": the exact
    // second of either limit is not flagged.
    const std::vector<Case> cases = {
        {0, false, true},
        {8 * 3600 + 10 * 60, false, true},    // 08:10:00, the last moment on time
        {8 * 3600 + 10 * 60 + 1, true, true}, // 08:10:01
        {17 * 3600 - 1, true, true},          // 16:59:59
        {17 * 3600, true, false},             // 17:00:00 is not early
        {23 * 3600 + 59 * 60 + 59, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isLateClockIn(policy, c.secondsIntoDay), c.late) << c.secondsIntoDay;
        EXPECT_EQ(isEarlyClockOut(policy, c.secondsIntoDay), c.early) << c.secondsIntoDay;
    }
    // Resumption + grace past midnight: nobody is late that day.
    EXPECT_FALSE(isLateClockIn({23 * 60 + 59, 0, 240}, 23 * 3600 + 59 * 60 + 59));
}

TEST(Attendance, ThePolicyHasDefaultsAndASaveIsCheckedAndKept) {
    Station station;
    // Read before anything is saved, so these values come from the service and not from an earlier
    // request.
    const auto defaults = station.api.get("/api/attendance/policy", station.owner.token);
    EXPECT_EQ(
        defaults.body,
        Json(
            {{"policy",
              {{"resumptionTime", "08:00"}, {"checkoutTime", "17:00"}, {"lateGraceMinutes", 0}}}}));

    ASSERT_EQ(station.setPolicy("09:30", "18:45", 15).status, 200);
    const Json saved = {
        {"resumptionTime", "09:30"}, {"checkoutTime", "18:45"}, {"lateGraceMinutes", 15}};
    EXPECT_EQ(station.api.get("/api/attendance/policy", station.owner.token).body["policy"], saved);

    // Each body breaks one thing: an hour or minute out of range, a missing leading zero, an empty
    // time, a grace outside 0 to 240 or of the wrong type, a missing field, and last a text that
    // ends before the JSON does.
    const std::vector<std::string> bodies = {
        R"({"resumptionTime": "24:00", "checkoutTime": "17:00", "lateGraceMinutes": 0})",
        R"({"resumptionTime": "9:30", "checkoutTime": "17:00", "lateGraceMinutes": 0})",
        R"({"resumptionTime": "09:30", "checkoutTime": "17:60", "lateGraceMinutes": 0})",
        R"({"resumptionTime": "09:30", "checkoutTime": "", "lateGraceMinutes": 0})",
        R"({"resumptionTime": "09:30", "checkoutTime": "17:00", "lateGraceMinutes": 241})",
        R"({"resumptionTime": "09:30", "checkoutTime": "17:00", "lateGraceMinutes": -1})",
        R"({"resumptionTime": "09:30", "checkoutTime": "17:00", "lateGraceMinutes": 1.5})",
        R"({"resumptionTime": "09:30", "checkoutTime": "17:00", "lateGraceMinutes": "5"})",
        R"({"resumptionTime": "09:30", "checkoutTime": "17:00"})",
        R"({"resumptionTime": "09:30", "checkoutTime": )",
    };
    for (const auto& body : bodies) {
        const auto answer =
            station.api.send("PUT", "/api/attendance/policy", station.owner.token, body);
        EXPECT_EQ(answer.status, 400) << body << ": " << answer.raw;
        // Even the body that cannot be parsed must be answered with a JSON error.
        EXPECT_TRUE(answer.body.contains("error")) << body;
    }
    EXPECT_EQ(station.setPolicy("09:30", "17:00", 241).body["error"],
              "The grace (\"lateGraceMinutes\") must be a whole number of minutes from 0 to 240.");
    EXPECT_EQ(station.setPolicy("9:30", "17:00", 0).body["error"],
              "Enter the resumption time (\"resumptionTime\") as HH:mm, from 00:00 to 23:59.");
    // None of the refused saves may leave a trace, not even the valid fields they carried: the
    // 17:00 checkout sent with most of them must not replace 18:45.
    EXPECT_EQ(station.api.get("/api/attendance/policy", station.owner.token).body["policy"], saved);
    // The outer limits themselves are allowed: the first and last minute of the day, and exactly
    // 240 minutes of grace.
    ASSERT_EQ(station.setPolicy("00:00", "23:59", 240).status, 200);
}

// The policy's extremes put every moment of the day, but the last minute, on one side of the
// line: from 00:00 with no grace any clock-in is late; with a 23:59 checkout any clock-out is
// early.
TEST(Attendance, TheFirstScanClocksInTheNextClocksOutAndAThirdIsRefused) {
    Station station;
    ASSERT_EQ(station.setPolicy("00:00", "23:59", 0).status, 200);
    const Json member = station.member("Bola Ade", "bola@shop.test");
    const std::string code = member["staffCode"].get<std::string>();

    // The spaces stand for what a reader or a typing hand may add round a code; the service must
    // trim them before looking the member up.
    const auto in = station.scan("  " + code + " ");
    ASSERT_EQ(in.status, 200) << in.raw;
    EXPECT_EQ(in.body["action"], "IN");
    EXPECT_EQ(in.body["staff"]["name"], "Bola Ade");
    EXPECT_EQ(in.body["record"]["late"], true);
    EXPECT_EQ(in.body["record"]["date"], todayText());
    // The clock-in as the local clock read it, with the offset.
    const std::string clockIn = in.body["record"]["clockIn"].get<std::string>();
    // The first 11 characters are the date and the "T", the last six the offset. Only the time
    // between them depends on when the test runs.
    EXPECT_EQ(clockIn.substr(0, 11), todayText() + "T");
    EXPECT_EQ(clockIn.substr(clockIn.size() - 6), "+01:00");
    EXPECT_TRUE(in.body["record"]["clockOut"].is_null());

    const auto out = station.scan(code);
    ASSERT_EQ(out.status, 200) << out.raw;
    EXPECT_EQ(out.body["action"], "OUT");
    EXPECT_EQ(out.body["record"]["earlyDeparture"], true);

    // A day holds one clock-in and one clock-out, so the third scan is a conflict and must not
    // open a second record.
    const auto third = station.scan(code);
    EXPECT_EQ(third.status, 409);
    EXPECT_EQ(third.body, Json({{"error", "Already clocked out today."}}));

    const auto records = station.api.get("/api/attendance", station.owner.token).body["records"];
    // The second scan completed the record that the first one opened, so two scans leave one row,
    // and the list shows it just as the clock-out answered it.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], out.body["record"]);
    EXPECT_EQ(records[0]["staffName"], "Bola Ade");
    EXPECT_EQ(records[0]["staffCode"], code);
    const auto log =
        station.api.get("/api/activity-log?action=ATTENDANCE_SCAN", station.owner.token)
            .body["logs"];
    // The refused third scan adds no entry. The newest entry comes first, so the clock-out is at
    // index 0.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["metadata"], "Bola Ade clocked out (early)");
    EXPECT_EQ(log[1]["metadata"], "Bola Ade clocked in (late)");
}

TEST(Attendance, OnTimeAndStayingToTheEndAreNotFlaggedAndTheNewestComesFirst) {
    Station station;
    // Resumption plus grace is 1439 + 240 minutes, past the end of the day, and no moment lies
    // before a checkout at 00:00. Neither flag can be set, whatever the time of the test run.
    ASSERT_EQ(station.setPolicy("23:59", "00:00", 240).status, 200);
    const std::string first = station.member("Bola", "bola@shop.test")["staffCode"];
    const std::string second = station.member("Chidi", "chidi@shop.test")["staffCode"];

    EXPECT_EQ(station.scan(first).body["record"]["late"], false);
    EXPECT_EQ(station.scan(second).body["record"]["late"], false);
    EXPECT_EQ(station.scan(first).body["record"]["earlyDeparture"], false);

    const auto records = station.api.get("/api/attendance", station.owner.token).body["records"];
    ASSERT_EQ(records.size(), 2u);
    // Bola's clock-out was the last scan of all, yet Chidi stays on top: the order follows when a
    // record was opened, not when it last changed.
    EXPECT_EQ(records[0]["staffName"], "Chidi");
    EXPECT_EQ(records[1]["staffName"], "Bola");
    EXPECT_FALSE(records[1]["clockOut"].is_null());
}

TEST(Attendance, AnUnknownOrDeactivatedCodeFindsNobody) {
    Station station;
    const Json member = station.member("Bola", "bola@shop.test");
    const std::string code = member["staffCode"].get<std::string>();
    // The same answer is expected for a code that nobody has and for one whose member was
    // deactivated.
    const Json nobody = {{"error", "No staff member has this code."}};

    EXPECT_EQ(station.scan("ZZZZZZ").status, 404);
    EXPECT_EQ(station.scan("ZZZZZZ").body, nobody);
    ASSERT_EQ(station.api
                  .put("/api/staff/" + member["id"].get<std::string>(), {{"active", false}},
                       station.owner.token)
                  .status,
              200);
    EXPECT_EQ(station.scan(code).status, 404);
    EXPECT_EQ(station.scan(code).body, nobody);

    // A code of spaces alone is empty once trimmed. That is a faulty request like a missing code,
    // hence 400, and not a search that found nobody.
    EXPECT_EQ(station.scan("   ").status, 400);
    EXPECT_EQ(station.api.post("/api/attendance/scan", Json::object(), station.owner.token).status,
              400);
    // Nobody was clocked in before the deactivation, so a single row would mean that a refused
    // scan had been recorded.
    EXPECT_EQ(countOf(station.server, "SELECT COUNT(*) FROM attendance_records"), 0);
}

TEST(Attendance, StationsScanningOneCardAtOnceRecordOneInAndOneOut) {
    Station station;
    const std::string code = station.member("Bola", "bola@shop.test")["staffCode"];
    // A second account with another role, so the race also shows that the front desk may scan.
    const std::string frontDesk = addAccount(station.server, "FRONT_DESK", "desk@shop.test");

    constexpr int kStations = 8;
    // Sized before the threads start: each thread writes only its own element, so no lock is
    // needed, and the vector never has to move its contents.
    std::vector<Answer> answers(kStations);
    std::vector<std::thread> stations;
    for (int i = 0; i < kStations; ++i)
        stations.emplace_back([&, i] {
            // Each thread has its own client and takes i by value; the loop variable changes while
            // the threads run.
            Api api(station.server);
            answers[i] = api.post("/api/attendance/scan", {{"staffCode", code}},
                                  i % 2 == 0 ? station.owner.token : frontDesk);
        });
    // All threads must have ended before the answers are read, and before the locals they hold by
    // reference go away.
    for (auto& s : stations)
        s.join();

    std::vector<std::string> actions;
    int refused = 0;
    for (const auto& answer : answers) {
        if (answer.status == 200)
            actions.push_back(answer.body["action"].get<std::string>());
        else if (answer.status == 409 && answer.body["error"] == "Already clocked out today.")
            ++refused;
    }
    // The answers lie in the order of the stations, not of their arrival, so the actions are
    // sorted before the comparison.
    std::ranges::sort(actions);
    EXPECT_EQ(actions, (std::vector<std::string>{"IN", "OUT"}));
    // With eight stations, one clocks in, one clocks out and six are refused. Any other status is
    // counted nowhere and makes this sum fall short.
    EXPECT_EQ(refused, kStations - 2);
    EXPECT_EQ(countOf(station.server, "SELECT COUNT(*) FROM attendance_records"), 1);
    EXPECT_EQ(countOf(station.server,
                      "SELECT COUNT(*) FROM attendance_records WHERE clock_out IS NOT NULL"),
              1);
}

TEST(Attendance, TheMonthlyReportCountsEachActiveMembersDays) {
    Station station;
    const std::string bola = station.member("Bola", "bola@shop.test")["id"];
    const std::string ada = station.owner.id;
    const std::string chidi = station.member("Chidi", "chidi@shop.test")["id"];
    const std::string gone = station.member("Gone", "gone@shop.test")["id"];
    ASSERT_EQ(
        station.api.put("/api/staff/" + gone, {{"active", false}}, station.owner.token).status,
        200);
    // Absence counts from the day an account was made. Accounts made during this test would have
    // no working days in March 2025, so they are moved back before that month.
    runSql(station.server, "UPDATE accounts SET created_at = '2025-01-01T00:00:00.000Z'");
    // 23:30 UTC on Sunday the 16th is 00:30 on Monday the 17th here: Chidi starts that Monday.
    runSql(station.server, "UPDATE accounts SET created_at = '2025-03-16T23:30:00.000Z' "
                           "WHERE id = '" +
                               chidi + "'");

    // March 2025 has 21 working days; the 8th is a Saturday.
    const auto record = [&](const std::string& id, const std::string& day, int late, int early) {
        // Late and early are stored as given, without asking the policy. The name and code are
        // written as 'x', so the real ones in the report must come from the account. The id joins
        // member and day, which keeps it unique here.
        runSql(station.server,
               "INSERT INTO attendance_records (id, tenant_id, account_id, staff_name, staff_code, "
               "day, clock_in, clock_out, late, early_departure, created_at) VALUES ('" +
                   id + day + "', (SELECT id FROM tenants), '" + id + "', 'x', 'x', '" + day +
                   "', '" + day + "T08:00:00+01:00', NULL, " + std::to_string(late) + ", " +
                   std::to_string(early) + ", '" + day + "T07:00:00.000Z')");
    };
    // The last day of February and the first of April lie just outside the month and must not be
    // counted, flags included.
    record(bola, "2025-02-28", 1, 1);
    record(bola, "2025-03-03", 1, 0);
    record(bola, "2025-03-04", 0, 1);
    record(bola, "2025-03-08", 1, 1);
    record(bola, "2025-03-10", 0, 0);
    record(bola, "2025-04-01", 1, 1);
    record(chidi, "2025-03-17", 0, 0);
    // Gone has a day in the month but is deactivated, so the report has three rows and not four.
    record(gone, "2025-03-17", 0, 0);

    const auto answer =
        station.api.get("/api/attendance/report?month=2025-03", station.owner.token);
    ASSERT_EQ(answer.status, 200) << answer.raw;
    EXPECT_EQ(answer.body["month"], "2025-03");
    const auto row = [](const std::string& id, const std::string& name, int present, int late,
                        int early, int absent) {
        return Json{{"userId", id},     {"staffName", name},      {"daysPresent", present},
                    {"daysLate", late}, {"daysLeftEarly", early}, {"daysAbsent", absent}};
    };
    const Json report = answer.body["report"];
    ASSERT_EQ(report.size(), 3u);
    // Bola came on the 3rd, 4th, 8th and 10th: four days present, two late (3rd, 8th) and two
    // early (4th, 8th). The 8th is a Saturday and covers no working day, so the absences are 21 -
    // 3 = 18. Ada never clocked in and misses all 21.
    const std::vector<Json> expected = {row(ada, "Ada Owner", 0, 0, 0, 21),
                                        row(bola, "Bola", 4, 2, 2, 18),
                                        // The 17th to the 31st: 11 working days, one present.
                                        row(chidi, "Chidi", 1, 0, 0, 10)};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A copy, so that the code can be taken out. Codes are made by the service and cannot be
        // known beforehand; only their length is checked.
        Json got = report[i];
        EXPECT_EQ(got["staffCode"].get<std::string>().size(), 6u);
        got.erase("staffCode");
        EXPECT_EQ(got, expected[i]) << i;
    }

    // A month to come has nobody absent yet; this month counts up to today.
    const Json later =
        station.api.get("/api/attendance/report?month=2099-01", station.owner.token).body["report"];
    ASSERT_EQ(later.size(), 3u);
    for (const auto& r : later)
        EXPECT_EQ(r["daysAbsent"], 0);
    const auto current = station.api.get("/api/attendance/report", station.owner.token);
    // Without a month the report takes the current one by local date. The counts are not compared,
    // as they depend on the day of the test run.
    EXPECT_EQ(current.body["month"], todayText().substr(0, 7));

    // The form is strict: two digits for the month, from 01 to 12, and no day after it.
    for (const std::string month : {"2025-13", "2025-3", "March", "2025-03-01", "2025-00"}) {
        const auto bad =
            station.api.get("/api/attendance/report?month=" + month, station.owner.token);
        EXPECT_EQ(bad.status, 400) << month;
        EXPECT_EQ(bad.body["error"],
                  "\"month\" must be a month in the form YYYY-MM, such as 2026-03.")
            << month;
    }
}

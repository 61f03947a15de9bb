/*
 * Checks attendance from its text helpers up to the whole screen working against a service. The
 * table-driven tests call recordDay, recordTime, scanMessage and AttendancePolicyForm directly.
 * The screen tests take a state from SellFixture, show an AttendanceScreen in a Window, type and
 * click as a user would, and compare the screen's session with its labels. Staff and policies are
 * prepared through the API client rather than the screen. Scans, loads and saves finish through
 * the event loop, so the tests wait for them before they compare.
 */
#include "models/attendance_policy_form.h"
#include "models/attendance_record.h"
#include "models/scan_message.h"
#include "screens/attendance/attendance_screen.h"
#include "screens/attendance/recent_scans_card.h"
#include "sell_fixture.h"
#include "shown_screen.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "theme/app_theme.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace brisklane;
using namespace brisklane::testing;

namespace {

using Window = ShownScreen<AttendanceScreen>;

QString labelText(const QWidget* parent, const char* name) {
    const auto* label = parent->findChild<QLabel*>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

// Looks for the colour's #AARRGGBB text in the label's own style sheet; opaque red would be
// #ffff0000. The style sheet must therefore write colours in that form, and the label must exist.
bool coloured(const QWidget* parent, const char* name, const QColor& colour) {
    return parent->findChild<QLabel*>(name)->styleSheet().contains(colour.name(QColor::HexArgb));
}

QLineEdit* stationInput(const Window& w) {
    return w.screen->findChild<QLineEdit*>("staffCodeInput");
}

/// Each recent scan as "day | name | in | out".
QStringList scanLines(const Window& w) {
    QStringList lines;
    // The labels share their names across lines, so each is searched for inside its own line and
    // values from two scans cannot mix.
    for (const QWidget* line : w.screen->findChildren<QWidget*>("scanLine"))
        lines << QStringList{labelText(line, "scanDay"), labelText(line, "scanStaff"),
                             labelText(line, "scanClockIn"), labelText(line, "scanClockOut")}
                     .join(" | ");
    return lines;
}

/// Each report row as "staff | present | late | left early | absent".
QStringList reportLines(const Window& w) {
    QStringList lines;
    // A row always gives five parts, since a missing label still fills its place, so the expected
    // text can be compared as a whole.
    for (const QWidget* row : w.screen->findChildren<QWidget*>("reportRow"))
        lines << QStringList{labelText(row, "reportStaff"), labelText(row, "present"),
                             labelText(row, "late"), labelText(row, "leftEarly"),
                             labelText(row, "absent")}
                     .join(" | ");
    return lines;
}

/// Types at the station as a person does and presses Enter.
void typeCode(const Window& w, const QString& code) {
    w.type(stationInput(w), code);
    QTest::keyClick(stationInput(w), Qt::Key_Return);
}

/// Gives the new account's staff code.
QString addStaff(SellFixture& f, const char* name, const char* email) {
    // The code is looked up by e-mail in the staff list after the account is created, so each call
    // in a test needs its own address. An account that is not listed gives an empty code.
    awaitTask(f.state.api()->createStaff(
        {{"name", name}, {"email", email}, {"password", "secret-pass"}, {"role", "FRONT_DESK"}}));
    const Json answer = awaitTask(f.state.api()->listStaff());
    for (const Json& member : answer.at("staff"))
        if (member.at("email") == email)
            return QString::fromStdString(member.at("staffCode").get<std::string>());
    return {};
}

// Goes straight to the service and leaves the form on the screen alone. With zero grace minutes,
// nothing softens the resumption time.
void setPolicy(SellFixture& f, const char* resumption, const char* checkout) {
    awaitTask(f.state.api()->updateAttendancePolicy(
        {{"resumptionTime", resumption}, {"checkoutTime", checkout}, {"lateGraceMinutes", 0}}));
}

/// The policies below put the current time strictly between 00:00 and 23:59; near midnight the
/// test waits for the new day to be under way.
void awayFromMidnight() {
    // QTime carries no date, so a wait across midnight is built as the time left today plus 90
    // seconds: from 23:58:00 that is about 120 + 90 seconds, ending near 00:01:30. Just after
    // midnight, 00:00:20 waits 70 seconds to the same point. Other times do not wait at all.
    const QTime now = QTime::currentTime();
    if (now >= QTime(23, 58))
        QTest::qWait(now.msecsTo(QTime(23, 59, 59, 999)) + 90'000);
    else if (now < QTime(0, 1))
        QTest::qWait(QTime::currentTime().msecsTo(QTime(0, 1, 30)));
}

/// The addresses of the requests the client finishes from now on, as "METHOD /path".
struct SentRequests {
    // The connection is tied to the context member, so it ends with this object and the lambda
    // cannot run on a destroyed list. That member also makes the struct impossible to copy, which
    // keeps the captured pointer valid.
    explicit SentRequests(ApiClient& api) {
        QObject::connect(
            api.findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished, &context,
            [this](QNetworkReply* reply) {
                // Indexed by the value of QNetworkAccessManager::Operation, so the order must
                // follow that enum: a POST has the value 4 and gives "POST".
                const char* verbs[] = {"", "HEAD", "GET", "PUT", "POST", "DELETE", "CUSTOM"};
                // path() leaves out the query, so a month sent as a parameter would not appear in
                // the list.
                list << QString::fromLatin1(verbs[reply->operation()]) + " " + reply->url().path();
            });
    }
    QObject context;
    QStringList list;
};

} // namespace

class AttendanceScreenTest : public QObject {
    Q_OBJECT

private slots:
    void recordTimesAreShownAsWritten_data();
    void recordTimesAreShownAsWritten();
    void thePolicyBodyFollowsTheInputs_data();
    void thePolicyBodyFollowsTheInputs();
    void theScanLineNamesWhoAndWhich_data();
    void theScanLineNamesWhoAndWhich();
    void scansClockInThenOutAsThePolicySays();
    void aRefusedScanKeepsTheCode();
    void thePolicyIsSavedAndReadBack();
    void anotherMonthIsReportedWhenPicked();
    void frontDeskSendsOnlyTheScan();
    void theIdCardClocksInThroughTheScannerPath();
};

void AttendanceScreenTest::recordTimesAreShownAsWritten_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("time");
    QTest::newRow("local time") << "2025-03-05"
                                << "2025-03-05T08:05:00.000"
                                << "Mar 5"
                                << "8:05 AM";
    // The clock time is taken from the text as it stands: 23:40 with a Z stays 11:40 PM on a
    // machine in any time zone.
    QTest::newRow("UTC is not converted") << "2025-03-05T00:00:00.000Z"
                                          << "2025-03-05T23:40:00.000Z"
                                          << "Mar 5"
                                          << "11:40 PM";
    // Seconds are cut off, not rounded: 12:00:59 gives 12:00 PM, and the +05:00 has no effect.
    QTest::newRow("an offset is not converted") << "2025-12-31"
                                                << "2025-12-31T12:00:59+05:00"
                                                << "Dec 31"
                                                << "12:00 PM";
    QTest::newRow("no time") << "2025-01-09"
                             << ""
                             << "Jan 9"
                             << "—";
}

void AttendanceScreenTest::recordTimesAreShownAsWritten() {
    QFETCH(QString, date);
    QFETCH(QString, stamp);
    QFETCH(QString, day);
    QFETCH(QString, time);
    AttendanceRecord record;
    record.date = date;
    QCOMPARE(recordDay(record), day);
    // A table column cannot leave a text out, so an empty stamp stands for a missing one, which is
    // shown as a dash.
    QCOMPARE(recordTime(stamp.isEmpty() ? std::nullopt : std::optional(stamp)), time);
}

void AttendanceScreenTest::thePolicyBodyFollowsTheInputs_data() {
    QTest::addColumn<QString>("grace");
    QTest::addColumn<int>("sent");
    // Blanks around a whole number are accepted. Anything else is sent as 0: "12.5" is not cut
    // down to 12.
    QTest::newRow("whole") << " 15 " << 15;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("a fraction") << "12.5" << 0;
    QTest::newRow("not a number") << "ten" << 0;
}

void AttendanceScreenTest::thePolicyBodyFollowsTheInputs() {
    QFETCH(QString, grace);
    QFETCH(int, sent);
    // Times are trimmed but not reformatted, so "7:30" is sent without a leading zero.
    const AttendancePolicyForm form{" 7:30 ", "17:00 ", grace};
    const Json expected = {
        {"resumptionTime", "7:30"}, {"checkoutTime", "17:00"}, {"lateGraceMinutes", sent}};
    // Comparing the dumped text shows both bodies on a failure, and it tells the number 15 from
    // the text "15".
    QCOMPARE(QString::fromStdString(form.saveBody().dump()),
             QString::fromStdString(expected.dump()));
}

void AttendanceScreenTest::theScanLineNamesWhoAndWhich_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in") << R"({"action":"IN","staff":{"name":"Bo Ade"}})"
                        << "Bo Ade clocked in.";
    QTest::newRow("out") << R"({"action":"OUT","staff":{"name":"Bo Ade"}})"
                         << "Bo Ade clocked out.";
    // Without a name the message falls back to the code exactly as it was passed in, with its
    // leading blank.
    QTest::newRow("no name") << R"({"action":"IN","staff":{}})"
                             << " ab12 clocked in.";
    QTest::newRow("no staff") << R"({"action":"IN"})"
                              << " ab12 clocked in.";
}

void AttendanceScreenTest::theScanLineNamesWhoAndWhich() {
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QCOMPARE(scanMessage(Json::parse(answer.toStdString()), " ab12"), shown);
}

void AttendanceScreenTest::scansClockInThenOutAsThePolicySays() {
    // Must come before anything is recorded: the policies need a time inside the day, and both
    // scans of a person must fall on the same date.
    awayFromMidnight();
    SellFixture f;
    const QString bo = addStaff(f, "Bo Ade", "bo@shop.ng");
    const QString cy = addStaff(f, "Cy Eze", "cy@shop.ng");
    Window w(f.state);
    QTRY_VERIFY(stationInput(w)->hasFocus());
    QVERIFY(w.settled());
    QVERIFY(w.screen->findChild<QLabel*>("noScansLabel")->isVisible());
    const AppTokens t = tokensOf();

    // Every clock-in is late and every clock-out early.
    setPolicy(f, "00:00", "23:59");
    // The blanks around the code must not matter. After a successful scan the input is emptied for
    // the next person.
    typeCode(w, "  " + bo + " ");
    QTRY_COMPARE(w.screen->session().scanMessage().value_or(""), QString("Bo Ade clocked in."));
    QVERIFY(coloured(w.screen, "scanMessage", t.success));
    QVERIFY(stationInput(w)->text().isEmpty());
    // Waited for separately from the message, since the list may be loaded only after the scan has
    // been answered.
    QTRY_COMPARE(w.screen->session().records().size(), 1);
    const QRegularExpression time(R"(^\d{1,2}:\d\d [AP]M$)");
    // The locale is fixed so that the expected day reads like "Mar 5" whatever language the
    // machine uses.
    const QString today =
        QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate::currentDate(), "MMM d");
    QStringList line = scanLines(w).first().split(" | ");
    QCOMPARE(line.mid(0, 2), QStringList({today, "Bo Ade"}));
    QVERIFY2(time.match(line[2]).hasMatch(), qPrintable(line[2]));
    // No clock-out yet, so the last part is a dash.
    QCOMPARE(line[3], QString("—"));
    QVERIFY(coloured(w.screen->findChild<QWidget*>("scanLine"), "scanClockIn", t.warning));
    QVERIFY(reportLines(w).contains("Bo Ade (" + bo +
                                    ") | 1 present | 1 late | 0 left early | 0 absent"));

    // The second scan of the same code on the same day clocks the person out; the user does not
    // choose between in and out.
    typeCode(w, bo);
    QTRY_COMPARE(w.screen->session().scanMessage().value_or(""), QString("Bo Ade clocked out."));
    QTRY_VERIFY(w.screen->session().records().first().clockOut.has_value());
    QVERIFY(coloured(w.screen->findChild<QWidget*>("scanLine"), "scanClockOut", t.warning));
    QTRY_VERIFY(reportLines(w).contains("Bo Ade (" + bo +
                                        ") | 1 present | 1 late | 1 left early | 0 absent"));

    // Neither late nor early.
    setPolicy(f, "23:59", "00:00");
    typeCode(w, cy);
    QTRY_COMPARE(w.screen->session().scanMessage().value_or(""), QString("Cy Eze clocked in."));
    QTRY_COMPARE(w.screen->session().records().size(), 2);
    typeCode(w, cy);
    QTRY_COMPARE(w.screen->session().scanMessage().value_or(""), QString("Cy Eze clocked out."));
    QTRY_VERIFY(w.screen->session().records().first().clockOut.has_value());
    QVERIFY(w.settled());
    // Bo Ade's line is listed too, still with its warnings, so the muted colours are checked on Cy
    // Eze's line alone.
    for (const QWidget* scan : w.screen->findChildren<QWidget*>("scanLine")) {
        if (labelText(scan, "scanStaff") != "Cy Eze")
            continue;
        QVERIFY(coloured(scan, "scanClockIn", t.textMuted));
        QVERIFY(coloured(scan, "scanClockOut", t.textMuted));
    }
    QVERIFY(reportLines(w).contains("Cy Eze (" + cy +
                                    ") | 1 present | 0 late | 0 left early | 0 absent"));
}

void AttendanceScreenTest::aRefusedScanKeepsTheCode() {
    SellFixture f;
    const QString bo = addStaff(f, "Bo Ade", "bo@shop.ng");
    // Two scans through the client clock Bo Ade in and out before the screen opens, so a third one
    // must be refused.
    awaitTask(f.state.api()->scanAttendance(bo));
    awaitTask(f.state.api()->scanAttendance(bo));
    Window w(f.state);
    QVERIFY(w.settled());
    const AppTokens t = tokensOf();

    typeCode(w, "NOPE42");
    QTRY_COMPARE(w.screen->session().scanMessage().value_or(""),
                 QString("No staff member has this code."));
    QVERIFY(w.screen->session().isScanFailed());
    QVERIFY(coloured(w.screen, "scanMessage", t.danger));
    // The refused code stays in the input so that the user can see and correct it.
    QCOMPARE(stationInput(w)->text(), QString("NOPE42"));

    typeCode(w, bo);
    QTRY_COMPARE(w.screen->session().scanMessage().value_or(""),
                 QString("Already clocked out today."));
    QCOMPARE(stationInput(w)->text(), bo);

    // Blanks send nothing and leave the last message.
    SentRequests sent(w.api);
    typeCode(w, "   ");
    // There is no event to wait for when nothing is sent, so the test gives an unwanted request
    // 100 ms to show up.
    QTest::qWait(100);
    QVERIFY(sent.list.isEmpty());
    QCOMPARE(w.screen->session().scanMessage().value_or(""), QString("Already clocked out today."));
}

void AttendanceScreenTest::thePolicyIsSavedAndReadBack() {
    SellFixture f;
    Window w(f.state);
    auto* resumption = w.screen->findChild<QLineEdit*>("resumptionInput");
    auto* checkout = w.screen->findChild<QLineEdit*>("checkoutInput");
    auto* grace = w.screen->findChild<QLineEdit*>("graceInput");
    // The inputs are filled when the policy arrives, so the first value is waited for; the other
    // two are then in place.
    QTRY_COMPARE(resumption->text(), QString("08:00"));
    QCOMPARE(checkout->text(), QString("17:00"));
    QCOMPARE(grace->text(), QString("0"));

    w.type(resumption, " 07:30");
    w.type(checkout, "16:45");
    w.type(grace, "ten");
    auto* save = w.screen->findChild<QPushButton*>("savePolicyButton");
    w.click(save);
    // Checked straight after the click, while the save is still under way. The disabled button
    // keeps a second click from saving again.
    QCOMPARE(save->text(), QString("Saving…"));
    QVERIFY(!save->isEnabled());
    QTRY_VERIFY(!w.screen->session().isSaving());
    QCOMPARE(labelText(w.screen, "policyMessage"), QString("Policy saved."));
    // The inputs now show what was stored, not what was typed: " 07:30" lost its blank and "ten"
    // became "0".
    QCOMPARE(QStringList({resumption->text(), checkout->text(), grace->text()}),
             QStringList({"07:30", "16:45", "0"}));
    // Asks the service itself, so the test does not rest on the form alone.
    const Json stored = awaitTask(f.state.api()->getAttendancePolicy()).at("policy");
    QCOMPARE(QString::fromStdString(stored.at("resumptionTime").get<std::string>()),
             QString("07:30"));

    // The form is the service's to check; its refusal shows under the button.
    w.type(resumption, "25:00");
    w.click(save);
    QTRY_VERIFY(!w.screen->session().isSaving());
    const QString refusal = labelText(w.screen, "policyMessage");
    // The wording of the refusal belongs to the service, so the test asks only for some text other
    // than the success message.
    QVERIFY2(!refusal.isEmpty() && refusal != "Policy saved.", qPrintable(refusal));
    // A refused value stays in the input, unlike a saved one, which is replaced by the stored
    // form.
    QCOMPARE(resumption->text(), QString("25:00"));
}

void AttendanceScreenTest::anotherMonthIsReportedWhenPicked() {
    SellFixture f;
    addStaff(f, "Bo Ade", "bo@shop.ng");
    Window w(f.state);
    const QString thisMonth = QDate::currentDate().toString("yyyy-MM");
    // One row for Bo Ade and one for an account that was already there.
    QTRY_COMPARE(reportLines(w).size(), 2);
    QCOMPARE(labelText(w.screen, "reportTitle"), "Monthly report — " + thisMonth);

    // Opens the picker and chooses the given day, or cancels when there is none. The test macros
    // leave with a plain return, so the lambda has to return nothing.
    const auto pick = [&w](const std::optional<QDate>& day) {
        w.click(w.screen->findChild<QPushButton*>("changeMonthButton"));
        QDialog* picker = nullptr;
        // The dialog is looked up anew on every poll, since it may appear some time after the
        // click.
        QTRY_VERIFY((picker = w.screen->findChild<QDialog*>("datePicker")) && picker->isVisible());
        auto* calendar = picker->findChild<QCalendarWidget*>();
        // The picker always opens on today, whichever month is shown.
        QCOMPARE(calendar->selectedDate(), QDate::currentDate());
        if (!day) {
            w.click(picker->findChild<QPushButton*>("cancelDateButton"));
            return;
        }
        calendar->setSelectedDate(*day);
        w.click(picker->findChild<QPushButton*>("pickDateButton"));
    };
    // Cancelling must leave the month as it was.
    pick(std::nullopt);
    QVERIFY(w.settled());
    QCOMPARE(w.screen->session().month(), thisMonth);

    // Created after the first load, so the list holds just the requests that the pick causes, in
    // the order they finish.
    SentRequests sent(w.api);
    // The day only selects its month: 27 February 2024 gives 2024-02.
    pick(QDate(2024, 2, 27));
    QTRY_COMPARE(w.screen->session().month(), QString("2024-02"));
    QCOMPARE(labelText(w.screen, "reportTitle"), QString("Monthly report — 2024-02"));
    QVERIFY(w.settled());
    QCOMPARE(sent.list, QStringList({"GET /api/attendance/policy", "GET /api/attendance",
                                     "GET /api/attendance/report"}));
    // Waits until the closed dialog is gone, so that the next pick cannot find the old one by its
    // name.
    QTRY_COMPARE(w.screen->findChildren<QDialog*>("datePicker").size(), 0);
    // Another day of the month already shown leaves the month at 2024-02.
    pick(QDate(2024, 2, 3));
    QVERIFY(w.settled());
    QCOMPARE(w.screen->session().month(), QString("2024-02"));
}

void AttendanceScreenTest::frontDeskSendsOnlyTheScan() {
    SellFixture f;
    f.signInAs("FRONT_DESK");
    const QString own = f.state.user()->staffCode;
    // Created before the screen, so that a request made while it loads would be recorded as well.
    SentRequests sent(*f.state.api());
    Window w(f.state);
    QTRY_VERIFY(stationInput(w)->hasFocus());
    QVERIFY(w.settled());
    QVERIFY(sent.list.isEmpty());
    // The three cards must be absent, not merely hidden, for this role.
    for (const char* hidden : {"policyCard", "monthlyReportCard", "recentScansCard"})
        QVERIFY2(!w.screen->findChild<QWidget*>(hidden), hidden);

    typeCode(w, own);
    QTRY_COMPARE(w.screen->session().scanMessage().value_or(""), QString("Ada Obi clocked in."));
    QVERIFY(w.settled());
    // After the scan there is no reload either, since this role has no records or report to show.
    QCOMPARE(sent.list, QStringList({"POST /api/attendance/scan"}));
}

void AttendanceScreenTest::theIdCardClocksInThroughTheScannerPath() {
    SellFixture f;
    const QString bo = addStaff(f, "Bo Ade", "bo@shop.ng");
    QString id;
    // The card is downloaded by account id, while addStaff gives the staff code, so the id is
    // looked up from the code.
    const Json answer = awaitTask(f.state.api()->listStaff());
    for (const Json& member : answer.at("staff"))
        if (member.at("staffCode") == bo.toStdString())
            id = QString::fromStdString(member.at("id").get<std::string>());

    // What a scanner reads off the printed card.
    TempDir dir;
    const QByteArray card = awaitTask(f.state.api()->downloadIdCard(id));
    QFile file(QString::fromStdString((dir / "card.pdf").string()));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(card) == card.size());
    // Closing writes out buffered data, which must be on disk before the next command reads the
    // file.
    file.close();
    const std::string folder = dir.path().string();
    // With -singlefile the page is written as card.png, without a page number, which is the name
    // the next command expects. At 300 dpi the bars are sharp enough to decode.
    QCOMPARE(runCommand("pdftoppm -r 300 -png -singlefile '" + folder + "/card.pdf' '" + folder +
                        "/card'")
                 .status,
             0);
    // The --raw option prints the decoded data without the barcode type, and error text is
    // dropped, so the output can be compared with the staff code once its line end is trimmed.
    const std::string read =
        runCommand("{ zbarimg --raw -q '" + folder + "/card.png' 2>/dev/null; }").output;
    const QString code = QString::fromStdString(read).trimmed();
    QCOMPARE(code, bo);

    // The scanner types while another input has the focus.
    Window w(f.state);
    QVERIFY(w.settled());
    auto* grace = w.screen->findChild<QLineEdit*>("graceInput");
    // The focus is moved away from the station on purpose: the scan has to be recognised there
    // instead of ending up as text in the grace input.
    grace->setFocus();
    QTRY_VERIFY(grace->hasFocus());
    // Uses the code read off the picture, so the card and the station are proved to agree from end
    // to end.
    scan(code);
    QTRY_COMPARE(w.screen->session().scanMessage().value_or(""), QString("Bo Ade clocked in."));
    QTRY_COMPARE(w.screen->session().records().size(), 1);
    QCOMPARE(w.screen->session().records().first().staffName, QString("Bo Ade"));
}

// Starts a QApplication, which the windows, focus changes and key events above depend on.
QTEST_MAIN(AttendanceScreenTest)
#include "test_attendance_screen.moc"

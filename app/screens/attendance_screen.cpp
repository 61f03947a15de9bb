/*
 * Runs the attendance page: codes from the scan field or the wedge scanner go through scan() to
 * the service, and the answer or the error text ends up in the result line. Users who may view
 * payroll also get the policy, report and recent scans cards, filled by loadAll(), which runs at
 * the start, after a scan, after a policy save and after a month change. The screen's members hold
 * the state and the show functions copy it into the cards, so a handler changes the members first
 * and then shows them. The requests are coroutines that can outlive the screen, hence the QPointer
 * guards.
 */
#include "screens/attendance_screen.h"

#include "api/api_client.h"
#include "components/date_picker.h"
#include "components/error_text.h"
#include "components/flow_layout.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "components/wedge_scanner.h"
#include "models/record_list.h"
#include "models/scan_message.h"
#include "models/staff_roles.h"
#include "screens/attendance/monthly_report_card.h"
#include "screens/attendance/policy_card.h"
#include "screens/attendance/recent_scans_card.h"
#include "screens/attendance/scan_station_card.h"
#include "state/app_state.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int cardWidth = 380;
constexpr int attendanceCardGap = 20;

const QDate earliestMonth(2020, 1, 1);
const QDate latestMonth(2100, 1, 1);

// The report's month key, so 5 March 2024 gives "2024-03"; the day is dropped.
QString monthOf(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM"));
}

// Returns a reference, so the fallback is a static null value that outlives the call. A found
// member lives inside the answer, which therefore has to stay alive while the result is used.
const Json& memberOf(const Json& answer, const char* key) {
    static const Json none;
    const auto found = answer.find(key);
    return found != answer.end() ? *found : none;
}

} // namespace

AttendanceScreen::AttendanceScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_month(monthOf(QDate::currentDate()))
    , m_station(new ScanStationCard) {
    setObjectName(QStringLiteral("attendanceScreen"));
    QVBoxLayout* column = makeScrollPage(this);
    column->addWidget(new PageHeader(
        QStringLiteral("Attendance"),
        QStringLiteral("Scan a staff ID card to clock in or out, set resumption/checkout times, "
                       "and review monthly attendance.")));

    auto* cards = new QWidget;
    auto* flow = new FlowLayout(attendanceCardGap, attendanceCardGap, cards);
    flow->setContentsMargins(0, 0, 0, 0);
    m_station->setFixedWidth(cardWidth);
    flow->addWidget(m_station);
    column->addWidget(cards);
    connect(m_station, &ScanStationCard::submitted, this, &AttendanceScreen::scan);
    // A code scanned while another input has the focus still clocks its holder in or out.
    connect(new WedgeScanner(m_station->scanInput(), this), &WedgeScanner::scanned, this,
            [this](const QString& code) {
                // A code caught outside the field is written into it first, so it looks the same
                // as a typed one; sendScan() clears the field on success, while a refused code
                // stays there to be seen or corrected.
                m_station->scanInput()->setText(code);
                scan(code);
            });

    // The role is read once here to decide which cards exist. For other users the three pointers
    // stay null, which is why showPolicy() and showLists() test them before use.
    if (viewsPayroll()) {
        m_policyCard = new PolicyCard;
        m_policyCard->setFixedWidth(cardWidth);
        flow->addWidget(m_policyCard);
        // Edits go straight into m_policy, so savePolicy() sends what the card last reported
        // without asking it again.
        connect(m_policyCard, &PolicyCard::edited, this,
                [this](const AttendancePolicyForm& form) { m_policy = form; });
        connect(m_policyCard, &PolicyCard::saveClicked, this, &AttendanceScreen::savePolicy);

        m_reportCard = new MonthlyReportCard;
        connect(m_reportCard, &MonthlyReportCard::changeMonthClicked, this,
                &AttendanceScreen::changeMonth);
        m_recentCard = new RecentScansCard;
        column->addWidget(m_reportCard);
        column->addWidget(m_recentCard);
    }
    column->addStretch(1);
    // The coloured lines take the theme's colours when they are made.
    connect(&m_state, &AppState::changed, this, [this] {
        showScan();
        showLists();
    });

    showScan();
    showPolicy();
    showLists();
    load();
}

bool AttendanceScreen::viewsPayroll() const {
    const auto& user = m_state.user();
    return user && roles::canViewPayroll(user->role);
}

void AttendanceScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focus moves to the scan field on the first show only; on later shows it is left where the
    // user had it.
    if (!m_focused) {
        m_focused = true;
        m_station->scanInput()->setFocus(Qt::OtherFocusReason);
    }
}

void AttendanceScreen::showScan() {
    m_station->showMessage(m_scanMessage, m_scanFailed);
}

void AttendanceScreen::showPolicy() {
    if (m_policyCard)
        m_policyCard->showPolicy(m_policy, m_saving, m_policyMessage);
}

void AttendanceScreen::showLists() {
    if (m_reportCard) {
        m_reportCard->setMonth(m_month);
        m_reportCard->showReport(m_report);
    }
    if (m_recentCard)
        m_recentCard->showRecords(m_records);
}

void AttendanceScreen::load() {
    loadQuietly();
}

QCoro::Task<> AttendanceScreen::loadQuietly() {
    // load() drops the task it gets, so nobody is left to receive an exception; it has to be
    // caught here. The scan and policy coroutines await loadAll() directly instead, inside their
    // own try blocks.
    try {
        co_await loadAll();
    } catch (const std::exception&) {
        // A failed load leaves the inputs and lists as they were.
    }
}

QCoro::Task<> AttendanceScreen::loadAll() {
    if (!viewsPayroll())
        co_return;
    // The screen can be destroyed while a request is pending. The pointer then turns null, and the
    // check after each request returns before a member is touched.
    const QPointer self{this};
    const Json policy = co_await m_state.api()->getAttendancePolicy();
    if (!self)
        co_return;
    const Json records = co_await m_state.api()->listAttendance();
    if (!self)
        co_return;
    const Json report = co_await m_state.api()->attendanceReport(m_month);
    if (!self)
        co_return;
    // All three answers are converted into locals before the first member is assigned. If a
    // conversion throws, the screen keeps its old policy, records and report together rather than
    // a mix of old and new.
    AttendancePolicyForm form =
        AttendancePolicyForm::fromPolicy(AttendancePolicy::fromJson(memberOf(policy, "policy")));
    QList<AttendanceRecord> scans = recordsFrom<AttendanceRecord>(records, "records");
    QList<AttendanceReportRow> rows = recordsFrom<AttendanceReportRow>(report, "report");
    m_policy = std::move(form);
    m_records = std::move(scans);
    m_report = std::move(rows);
    showPolicy();
    showLists();
}

void AttendanceScreen::scan(const QString& text) {
    if (!text.trimmed().isEmpty())
        sendScan(text);
}

// Takes the text by value because the coroutine goes on after scan() has returned, when the
// caller's string may be gone.
QCoro::Task<> AttendanceScreen::sendScan(QString text) {
    const QPointer self{this};
    try {
        const Json answer = co_await m_state.api()->scanAttendance(text.trimmed());
        if (!self)
            co_return;
        m_scanMessage = brisklane::scanMessage(answer, text);
        m_scanFailed = false;
        // Cleared as soon as the scan succeeds, before the reload, so the next card can be read
        // while the lists are still on their way.
        m_station->scanInput()->clear();
        showScan();
        co_await loadAll();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_scanMessage = errorText(error);
        m_scanFailed = true;
        showScan();
    }
}

void AttendanceScreen::savePolicy() {
    if (!m_saving)
        sendPolicy(m_policy);
}

QCoro::Task<> AttendanceScreen::sendPolicy(AttendancePolicyForm form) {
    const QPointer self{this};
    // Set and shown before the request starts: savePolicy() ignores further clicks while the flag
    // is true, so one save runs at a time. The previous message goes away too, so it can't be
    // taken for this save's result.
    m_saving = true;
    m_policyMessage.reset();
    showPolicy();
    try {
        co_await m_state.api()->updateAttendancePolicy(form.saveBody());
        if (!self)
            co_return;
        m_policyMessage = QStringLiteral("Policy saved.");
        showPolicy();
        co_await loadAll();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_policyMessage = errorText(error);
    }
    m_saving = false;
    showPolicy();
}

void AttendanceScreen::changeMonth() {
    pickMonth();
}

QCoro::Task<> AttendanceScreen::pickMonth() {
    const QPointer self{this};
    const std::optional<QDate> picked =
        co_await askForDate(this, QDate::currentDate(), earliestMonth, latestMonth);
    // Nothing picked leaves the month and the lists untouched.
    if (!self || !picked)
        co_return;
    // Has to be set before the load, because loadAll() reads m_month for its report request.
    m_month = monthOf(*picked);
    showLists();
    co_await loadQuietly();
}

} // namespace brisklane

/*
 * Lays out the attendance cards and ties them to an AttendanceSession, which holds what they show.
 * Input travels from a card's signal into the session, and the session's change signals lead back
 * to the show methods, which read the session afresh and fill the cards. The policy, report and
 * recent-scan cards are made only when the session says the user views payroll, so the show
 * methods test those pointers first. The constructor connects everything, shows the session's
 * initial state once and only then starts loading.
 */
#include "screens/attendance/attendance_screen.h"

#include "components/date_picker.h"
#include "components/flow_layout.h"
#include "components/page_header.h"
#include "components/scroll_page.h"
#include "components/wedge_scanner.h"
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

// The range handed to the date picker in pickMonth().
const QDate earliestMonth(2020, 1, 1);
const QDate latestMonth(2100, 1, 1);

} // namespace

AttendanceScreen::AttendanceScreen(AppState& state, QWidget* parent)
    : QWidget(parent)
    , m_state(state)
    , m_session(state)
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
    connect(m_station, &ScanStationCard::submitted, &m_session, &AttendanceSession::scan);
    // A code scanned while another input has the focus still clocks its holder in or out.
    connect(new WedgeScanner(m_station->scanInput(), this), &WedgeScanner::scanned, this,
            [this](const QString& code) {
                // setText() does not submit the field, so the code is shown there and sent to the
                // session separately.
                m_station->scanInput()->setText(code);
                m_session.scan(code);
            });

    // Decided once, at construction: the three pointers stay null for the life of a screen made
    // without this right.
    if (m_session.viewsPayroll()) {
        m_policyCard = new PolicyCard;
        m_policyCard->setFixedWidth(cardWidth);
        flow->addWidget(m_policyCard);
        connect(m_policyCard, &PolicyCard::edited, &m_session.policy(),
                &FormSession<AttendancePolicyForm>::edit);
        connect(m_policyCard, &PolicyCard::saveClicked, &m_session, &AttendanceSession::savePolicy);

        m_reportCard = new MonthlyReportCard;
        connect(m_reportCard, &MonthlyReportCard::changeMonthClicked, this,
                &AttendanceScreen::changeMonth);
        m_recentCard = new RecentScansCard;
        column->addWidget(m_reportCard);
        column->addWidget(m_recentCard);
    }
    column->addStretch(1);
    connect(&m_session, &AttendanceSession::scanChanged, this, &AttendanceScreen::showScan);
    // Empties the field for the next code, whether the last one was typed or came through the
    // wedge scanner.
    connect(&m_session, &AttendanceSession::scanned, m_station->scanInput(), &QLineEdit::clear);
    connect(&m_session, &AttendanceSession::policyChanged, this, &AttendanceScreen::showPolicy);
    connect(&m_session, &AttendanceSession::listsChanged, this, &AttendanceScreen::showLists);
    // The coloured lines take the theme's colours when they are made.
    connect(&m_state, &AppState::changed, this, [this] {
        showScan();
        showLists();
    });

    showScan();
    showPolicy();
    showLists();
    // Comes last, so that whatever the session emits while loading finds its slots connected.
    m_session.load();
}

// Qt sends a show event each time the screen becomes visible again; m_focused lets only the first
// one move the focus to the scan field.
void AttendanceScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_focused) {
        m_focused = true;
        m_station->scanInput()->setFocus(Qt::OtherFocusReason);
    }
}

void AttendanceScreen::showScan() {
    m_station->showMessage(m_session.scanMessage(), m_session.isScanFailed());
}

void AttendanceScreen::showPolicy() {
    // The form is dereferenced untested, so the policy session must hold one whenever a policy
    // card exists, even at the constructor's first call before load().
    if (m_policyCard)
        m_policyCard->showPolicy(*m_session.policy().form(), m_session.isSaving(),
                                 m_session.policyMessage());
}

void AttendanceScreen::showLists() {
    if (m_reportCard) {
        m_reportCard->setMonth(m_session.month());
        m_reportCard->showReport(m_session.report());
    }
    if (m_recentCard)
        m_recentCard->showRecords(m_session.records());
}

// A plain slot around the coroutine. Dropping the returned task does not stop it: a QCoro task
// starts at once and runs on by itself.
void AttendanceScreen::changeMonth() {
    pickMonth();
}

QCoro::Task<> AttendanceScreen::pickMonth() {
    // The screen can be destroyed while the picker is open. This pointer lives in the coroutine's
    // frame and turns null then, so m_session is not touched afterwards.
    const QPointer self{this};
    const std::optional<QDate> picked =
        co_await askForDate(this, QDate::currentDate(), earliestMonth, latestMonth);
    // Without a picked day the month stays as it was. The picker opens on today, not on the month
    // being reported.
    if (self && picked)
        m_session.setMonth(*picked);
}

} // namespace brisklane

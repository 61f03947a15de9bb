/*
 * Loads, scans and saves attendance data in coroutines that the slots start without waiting for
 * them. A scan, a policy save and a change of month each end in loadAll, which fetches policy,
 * scans and report one after another. Loading and changing the month go through loadQuietly, which
 * swallows errors; scanning and saving call loadAll directly, so its errors reach their own
 * handling. The session may be destroyed during a request, so a QPointer is checked before members
 * are touched again.
 */
#include "sessions/attendance_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "models/record_list.h"
#include "models/scan_message.h"
#include "models/staff_roles.h"
#include "state/app_state.h"

namespace brisklane {

namespace {

QString monthOf(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM"));
}

// The result may refer into answer, so answer must outlive its use. The static fallback gives a
// missing key something lasting to refer to as well.
const Json& memberOf(const Json& answer, const char* key) {
    static const Json none;
    const auto found = answer.find(key);
    return found != answer.end() ? *found : none;
}

} // namespace

AttendanceSession::AttendanceSession(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_month(monthOf(QDate::currentDate())) {
    m_policy.stayOpenWhenSaved();
    m_policy.open();
    connect(&m_policy, &FormProgress::changed, this, &AttendanceSession::policyChanged);
}

bool AttendanceSession::viewsPayroll() const {
    const auto& user = m_state.user();
    return user && roles::canViewPayroll(user->role);
}

std::optional<QString> AttendanceSession::policyMessage() const {
    // The error is tested first because sendPolicy sets m_policySaved before the reload, which can
    // still throw.
    if (m_policy.error())
        return m_policy.error();
    if (m_policySaved)
        return QStringLiteral("Policy saved.");
    return std::nullopt;
}

void AttendanceSession::load() {
    loadQuietly();
}

QCoro::Task<> AttendanceSession::loadQuietly() {
    try {
        co_await loadAll();
    } catch (const std::exception&) {
        // A failed load leaves the policy and the lists as they were.
    }
}

QCoro::Task<> AttendanceSession::loadAll() {
    if (!viewsPayroll())
        co_return;
    const QPointer self{this};
    const Json policy = co_await m_state.api()->getAttendancePolicy();
    if (!self)
        co_return;
    const Json records = co_await m_state.api()->listAttendance();
    if (!self)
        co_return;
    // m_month is read only now, so a month chosen during the two earlier requests is the one
    // reported on.
    const Json report = co_await m_state.api()->attendanceReport(m_month);
    if (!self)
        co_return;
    // All three answers are converted before any member is assigned; a throw during conversion
    // leaves the old policy, scans and report together.
    AttendancePolicyForm form =
        AttendancePolicyForm::fromPolicy(AttendancePolicy::fromJson(memberOf(policy, "policy")));
    QList<AttendanceRecord> scans = recordsFrom<AttendanceRecord>(records, "records");
    QList<AttendanceReportRow> rows = recordsFrom<AttendanceReportRow>(report, "report");
    m_records = std::move(scans);
    m_report = std::move(rows);
    m_policy.edit(std::move(form));
    emit listsChanged();
}

void AttendanceSession::scan(const QString& text) {
    if (!text.trimmed().isEmpty())
        sendScan(text);
}

QCoro::Task<> AttendanceSession::sendScan(QString text) {
    const QPointer self{this};
    try {
        const Json answer = co_await m_state.api()->scanAttendance(text.trimmed());
        if (!self)
            co_return;
        // The namespace is spelled out because the member function scanMessage() would otherwise
        // hide the free one.
        m_scanMessage = brisklane::scanMessage(answer, text);
        m_scanFailed = false;
        emit scanned();
        emit scanChanged();
        co_await loadAll();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_scanMessage = errorText(error);
        m_scanFailed = true;
        emit scanChanged();
    }
}

void AttendanceSession::savePolicy() {
    sendPolicy();
}

// The policy is loaded back before the save counts as done, so that the form shows what the
// service kept.
QCoro::Task<> AttendanceSession::sendPolicy() {
    if (m_policy.isSaving())
        co_return;
    // Drops the "Policy saved." of an earlier save, which would otherwise stand while this one is
    // under way.
    m_policySaved = false;
    const FormSession<AttendancePolicyForm>::Send send =
        [this](const AttendancePolicyForm& form) -> QCoro::Task<> {
        const QPointer self{this};
        co_await m_state.api()->updateAttendancePolicy(form.saveBody());
        if (!self)
            co_return;
        m_policySaved = true;
        emit policyChanged();
        co_await loadAll();
    };
    co_await m_policy.save(send);
}

void AttendanceSession::setMonth(const QDate& day) {
    reportOn(day);
}

QCoro::Task<> AttendanceSession::reportOn(QDate day) {
    m_month = monthOf(day);
    // Announces the new month before loading, so it shows even if the load fails or the user may
    // not view payroll.
    emit listsChanged();
    co_await loadQuietly();
}

} // namespace brisklane

#pragma once

#include "models/attendance_policy_form.h"
#include "models/attendance_record.h"
#include "models/attendance_report_row.h"
#include "models/form_session.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// The attendance screen's state: the last scan's message, and for those who view payroll the
/// policy form (always open), the recent scans and the report of one month. A scan, a saved
/// policy and another month each load the policy, the scans and the report again.
class AttendanceSession : public QObject {
    Q_OBJECT
public:
    explicit AttendanceSession(AppState& state, QObject* parent = nullptr);

    /// Whether the signed-in user sees the policy, the report and the recent scans.
    bool viewsPayroll() const;
    const std::optional<QString>& scanMessage() const { return m_scanMessage; }
    bool isScanFailed() const { return m_scanFailed; }
    FormSession<AttendancePolicyForm>& policy() { return m_policy; }
    const FormSession<AttendancePolicyForm>& policy() const { return m_policy; }
    /// The line under "Save policy": "Policy saved.", the refusal, or none before a save.
    std::optional<QString> policyMessage() const;
    /// True while the policy is sent and loaded back.
    bool isSaving() const { return m_policy.isSaving(); }
    const QList<AttendanceRecord>& records() const { return m_records; }
    const QList<AttendanceReportRow>& report() const { return m_report; }
    /// "YYYY-MM" of the report.
    const QString& month() const { return m_month; }

public slots:
    void load();
    /// Clocks the holder of the code in or out; blanks alone send nothing.
    void scan(const QString& text);
    void savePolicy();
    /// Reports on the month of the day.
    void setMonth(const QDate& day);

signals:
    void scanChanged();
    /// A code was taken: the station's input starts empty again.
    void scanned();
    void policyChanged();
    void listsChanged();

private:
    /// Policy, records and report, taken in one go; throws what the requests throw.
    QCoro::Task<> loadAll();
    QCoro::Task<> loadQuietly();
    QCoro::Task<> sendScan(QString text);
    QCoro::Task<> sendPolicy();
    QCoro::Task<> reportOn(QDate day);

    AppState& m_state;
    std::optional<QString> m_scanMessage;
    bool m_scanFailed = false;
    FormSession<AttendancePolicyForm> m_policy;
    bool m_policySaved = false;
    QList<AttendanceRecord> m_records;
    QList<AttendanceReportRow> m_report;
    QString m_month;
};

} // namespace brisklane

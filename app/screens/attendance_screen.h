#pragma once

#include "models/attendance_policy_form.h"
#include "models/attendance_record.h"
#include "models/attendance_report_row.h"

#include <QList>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;
class MonthlyReportCard;
class PolicyCard;
class RecentScansCard;
class ScanStationCard;

/// "Attendance": the clock-in station, where a staff code typed or scanned (also while another
/// input has the focus) clocks its holder in or out as the service decides; for managers also
/// the policy, the monthly report and the recent scans.
class AttendanceScreen : public QWidget {
    Q_OBJECT
public:
    explicit AttendanceScreen(AppState& state, QWidget* parent = nullptr);

    const std::optional<QString>& scanMessage() const { return m_scanMessage; }
    bool isScanFailed() const { return m_scanFailed; }
    const AttendancePolicyForm& policyForm() const { return m_policy; }
    const std::optional<QString>& policyMessage() const { return m_policyMessage; }
    bool isSaving() const { return m_saving; }
    const QList<AttendanceRecord>& records() const { return m_records; }
    const QList<AttendanceReportRow>& report() const { return m_report; }
    /// "YYYY-MM" of the report.
    const QString& month() const { return m_month; }

public slots:
    void load();
    /// Clocks the holder of the code in or out; blanks alone send nothing.
    void scan(const QString& text);
    void savePolicy();
    /// Asks for a day in the picker and reports on its month.
    void changeMonth();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool viewsPayroll() const;
    void showScan();
    void showPolicy();
    void showLists();

    /// Policy, records and report, shown in one go; throws what the requests throw.
    QCoro::Task<> loadAll();
    QCoro::Task<> loadQuietly();
    QCoro::Task<> sendScan(QString text);
    QCoro::Task<> sendPolicy(AttendancePolicyForm form);
    QCoro::Task<> pickMonth();

    AppState& m_state;
    std::optional<QString> m_scanMessage;
    bool m_scanFailed = false;
    AttendancePolicyForm m_policy;
    bool m_saving = false;
    std::optional<QString> m_policyMessage;
    QList<AttendanceRecord> m_records;
    QList<AttendanceReportRow> m_report;
    QString m_month;
    bool m_focused = false;

    ScanStationCard* m_station;
    PolicyCard* m_policyCard = nullptr;
    MonthlyReportCard* m_reportCard = nullptr;
    RecentScansCard* m_recentCard = nullptr;
};

} // namespace brisklane

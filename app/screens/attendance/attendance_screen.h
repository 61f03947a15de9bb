#pragma once

#include "sessions/attendance_session.h"

#include <QWidget>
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

    AttendanceSession& session() { return m_session; }

public slots:
    /// Asks for a day in the picker and reports on its month.
    void changeMonth();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showScan();
    void showPolicy();
    void showLists();

    QCoro::Task<> pickMonth();

    AppState& m_state;
    AttendanceSession m_session;
    bool m_focused = false;

    ScanStationCard* m_station;
    PolicyCard* m_policyCard = nullptr;
    MonthlyReportCard* m_reportCard = nullptr;
    RecentScansCard* m_recentCard = nullptr;
};

} // namespace brisklane

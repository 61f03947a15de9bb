#pragma once

#include "models/attendance_report_row.h"

#include <QFrame>
#include <QList>

class QLabel;
class QVBoxLayout;

namespace brisklane {

/// "Monthly report — YYYY-MM" with "Change month": per staff member the days present, late, left
/// early and absent as the service counted them; "No staff records yet." when there are none.
class MonthlyReportCard : public QFrame {
    Q_OBJECT
public:
    explicit MonthlyReportCard(QWidget* parent = nullptr);

    void setMonth(const QString& month);
    /// Makes the rows afresh, in the colours of the current theme.
    void showReport(const QList<AttendanceReportRow>& rows);

signals:
    void changeMonthClicked();

private:
    QLabel* m_title;
    QLabel* m_empty;
    QVBoxLayout* m_rows;
};

} // namespace brisklane

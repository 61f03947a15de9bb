#pragma once

#include "models/attendance_record.h"

#include <QFrame>
#include <QList>

class QLabel;
class QVBoxLayout;

namespace brisklane {

/// "Recent scans": the first 30 records in the service's order, each with its day, the staff
/// member, and the clock-in and clock-out times (late and early ones in the warning colour);
/// "No attendance scans yet." when there are none.
class RecentScansCard : public QFrame {
    Q_OBJECT
public:
    static constexpr qsizetype maxLines = 30;

    explicit RecentScansCard(QWidget* parent = nullptr);

    /// Makes the lines afresh, in the colours of the current theme.
    void showRecords(const QList<AttendanceRecord>& records);

private:
    QLabel* m_empty;
    QVBoxLayout* m_lines;
};

/// A record's day as "Mar 5", and its times as "8:05 AM" or "—", as their texts state them.
QString recordDay(const AttendanceRecord& record);
QString recordTime(const std::optional<QString>& stamp);

} // namespace brisklane

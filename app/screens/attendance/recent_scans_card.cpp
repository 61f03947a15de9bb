/*
 * Shows the leading attendance records as lines of day, name, clock-in and clock-out.
 * showRecords() throws the old lines away and builds new ones through scanLine(), which gets its
 * texts from recordDay() and recordTime(). Those two differ on text they cannot read: the day
 * falls back to the raw value, the time to a dash.
 */
#include "screens/attendance/recent_scans_card.h"

#include "components/elided_label.h"
#include "components/text_style.h"
#include "models/stated_date_time.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

namespace {

// Each line has a layout of its own, so only fixed widths make the columns line up from one line
// to the next.
constexpr int dayWidth = 64;
constexpr int timeWidth = 84;

QLabel* timeLabel(const QString& text, const QColor& colour, const char* name) {
    auto* label = new QLabel(text);
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedWidth(timeWidth);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name(QColor::HexArgb)));
    return label;
}

QWidget* scanLine(const AttendanceRecord& record, const AppTokens& t) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("scanLine"));
    auto* day = styledLabel(recordDay(record), TextStyle::muted);
    day->setObjectName(QStringLiteral("scanDay"));
    day->setFixedWidth(dayWidth);
    auto* name = new ElidedLabel(record.staffName);
    name->setObjectName(QStringLiteral("scanStaff"));

    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(18, 8, 18, 8);
    layout->setSpacing(10);
    layout->addWidget(day);
    layout->addWidget(name, 1);
    // The late and early flags come with the record; no times are compared here.
    layout->addWidget(timeLabel(recordTime(record.clockIn), record.late ? t.warning : t.textMuted,
                                "scanClockIn"));
    layout->addWidget(timeLabel(recordTime(record.clockOut),
                                record.earlyDeparture ? t.warning : t.textMuted, "scanClockOut"));
    return line;
}

} // namespace

QString recordDay(const AttendanceRecord& record) {
    const auto day = statedDateTime(record.date);
    // A date that cannot be parsed is shown as it was received, so the line keeps some clue to its
    // day.
    return day ? UsDateText::monthDay(day->date()) : record.date;
}

// A missing stamp, such as the clock-out of someone still at work, and an unreadable one both give
// the dash.
QString recordTime(const std::optional<QString>& stamp) {
    const auto moment = stamp ? statedDateTime(*stamp) : std::nullopt;
    return moment ? UsDateText::hourMinute(moment->time()) : QStringLiteral("—");
}

RecentScansCard::RecentScansCard(QWidget* parent)
    : QFrame(parent)
    , m_empty(styledLabel(QStringLiteral("No attendance scans yet."), TextStyle::muted))
    , m_lines(new QVBoxLayout) {
    setObjectName(QStringLiteral("recentScansCard"));
    setProperty("card", true);
    m_empty->setObjectName(QStringLiteral("noScansLabel"));
    m_empty->setContentsMargins(18, 4, 18, 8);
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(0);

    auto* caption = styledLabel(QStringLiteral("Recent scans"), TextStyle::heading);
    caption->setContentsMargins(18, 0, 18, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 10);
    layout->setSpacing(8);
    layout->addWidget(caption);
    layout->addWidget(m_empty);
    layout->addLayout(m_lines);
}

void RecentScansCard::showRecords(const QList<AttendanceRecord>& records) {
    // The layout gives up ownership with takeAt(), so the widget and its item are each deleted by
    // hand.
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const AppTokens t = tokensOf();
    // first() needs a count no larger than the list, hence the min: with fewer records than
    // maxLines all are shown. The order is the caller's; nothing is sorted here.
    for (const AttendanceRecord& record : records.first(std::min(records.size(), maxLines)))
        m_lines->addWidget(scanLine(record, t));
    // Depends on the records passed in, so the notice and the lines do not appear together.
    m_empty->setVisible(records.isEmpty());
}

} // namespace brisklane

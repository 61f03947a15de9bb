#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace brisklane {

/// An ISO-8601 date or date-time read with the date and time of day it states, whatever zone it
/// names: "2025-03-05T08:05:00.000Z" gives 5 March 2025, 08:05, not the local time of that
/// instant. None when the text is not ISO-8601.
std::optional<QDateTime> statedDateTime(const QString& text);

/// The fixed English (United States) patterns dates and times are shown in.
namespace UsDateText {
/// "Mar 5"
QString monthDay(const QDate& date);
/// "Mar 5, 2024"
QString monthDayYear(const QDate& date);
/// "8:05 AM"
QString hourMinute(const QTime& time);
} // namespace UsDateText

} // namespace brisklane

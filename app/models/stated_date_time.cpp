/*
 * Reads ISO-8601 texts as the date and time they state, and formats dates and times in fixed
 * patterns.
 */
#include "models/stated_date_time.h"

#include <QLocale>

namespace brisklane {

namespace {

const QLocale& unitedStates() {
    // A fixed locale keeps month names and AM/PM in English whatever the computer's own settings
    // are.
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

std::optional<QDateTime> statedDateTime(const QString& text) {
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid()) {
        // Text that does not read as a date-time is tried as a plain date, which then counts as
        // midnight: "2025-03-05" gives 00:00 on that day.
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (!day.isValid())
            return std::nullopt;
        moment = QDateTime(day, QTime(0, 0));
    }
    // The fields as written, without the zone: no conversion to this computer's time.
    return QDateTime(moment.date(), moment.time());
}

namespace UsDateText {

QString monthDay(const QDate& date) {
    return unitedStates().toString(date, QStringLiteral("MMM d"));
}

QString monthDayYear(const QDate& date) {
    return unitedStates().toString(date, QStringLiteral("MMM d, yyyy"));
}

QString hourMinute(const QTime& time) {
    return unitedStates().toString(time, QStringLiteral("h:mm AP"));
}

} // namespace UsDateText

} // namespace brisklane

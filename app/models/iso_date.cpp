/*
 * Writes a date as zero-padded text for sending and showing.
 */
#include "models/iso_date.h"

namespace brisklane {

QString isoDate(const std::optional<QDate>& date) {
    if (!date)
        return {};
    // Each arg() fills the lowest marker left, so year, month and day must keep this order.
    return QStringLiteral("%1-%2-%3")
        .arg(date->year(), 4, 10, QLatin1Char('0'))
        .arg(date->month(), 2, 10, QLatin1Char('0'))
        .arg(date->day(), 2, 10, QLatin1Char('0'));
}

} // namespace brisklane

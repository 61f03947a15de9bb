/*
 * Parses a typed date or date-time by pattern, checks that it exists, and writes it back in one
 * fixed form.
 */
#include "models/local_date_time.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

namespace brisklane {

std::optional<QString> isoLocalDateTime(const QString& text) {
    // The pattern checks only the shape, so month 13 passes here and is refused by the validity
    // check below.
    static const QRegularExpression shape(QStringLiteral(
        R"(^(\d{4})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d{1,6}))?)?)?)?$)"));
    const QRegularExpressionMatch parts = shape.match(text);
    if (!parts.hasMatch())
        return std::nullopt;
    // A group that took no part captures empty text, which converts to 0; a date alone therefore
    // means midnight.
    const auto number = [&parts](int group) { return parts.captured(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    // A fraction is read as the part of a second it is: ".5" is 500 ms.
    const int milliseconds = parts.captured(7).leftJustified(3, QLatin1Char('0')).left(3).toInt();
    const QTime time(number(4), number(5), number(6), milliseconds);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return date.toString(Qt::ISODate) + QLatin1Char('T') +
           time.toString(QStringLiteral("HH:mm:ss.zzz"));
}

} // namespace brisklane

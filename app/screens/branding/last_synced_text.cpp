/*
 * Turns the stored moment of the last sync into the card's line, keeping the fraction of the
 * second as text while Qt converts the rest to local time.
 */
#include "screens/branding/last_synced_text.h"

#include <QDateTime>
#include <QRegularExpression>

namespace brisklane {

namespace {

/// The moment in local time; Qt keeps milliseconds only, so the fraction's further digits are
/// read here.
QString localMoment(const QString& written) {
    static const QRegularExpression fraction(QStringLiteral(R"((T\d\d:\d\d:\d\d)[.,](\d+))"));
    const QRegularExpressionMatch match = fraction.match(written);
    QString whole = written;
    QString digits;
    if (match.hasMatch()) {
        digits = match.captured(2);
        // Takes out the fraction but keeps the zone after it: "T10:20:30.5Z" becomes "T10:20:30Z",
        // with "5" in digits.
        whole.replace(match.capturedStart(), match.capturedLength(), match.captured(1));
    }
    const QDateTime moment = QDateTime::fromString(whole, Qt::ISODate);
    if (!moment.isValid())
        return written;
    // Pads or cuts to six digits: "5" becomes "500000" and shows as ".500", "123456" shows in
    // full, and no fraction gives ".000".
    digits = digits.leftJustified(6, QLatin1Char('0'), true);
    const QString micros = digits.mid(3);
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.")) + digits.left(3) +
           (micros == QLatin1String("000") ? QString() : micros);
}

} // namespace

QString lastSyncedText(const std::optional<QString>& lastSyncedAt) {
    if (!lastSyncedAt)
        return QStringLiteral("Never synced yet.");
    return QStringLiteral("Last synced: ") + localMoment(*lastSyncedAt);
}

} // namespace brisklane

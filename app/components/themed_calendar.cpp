/*
 * Restyles Qt's calendar in two ways: text formats colour the weekday names, and paintCell draws
 * each day itself. The formats hold copies of colours, so they are rebuilt on style and palette
 * changes, whereas cells fetch the tokens on every paint.
 */
#include "components/themed_calendar.h"

#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QEvent>
#include <QPainter>
#include <QTextCharFormat>
#include <QToolButton>

namespace brisklane {

namespace {

constexpr qreal markerRadius = 8;
constexpr qreal markerInset = 3;

} // namespace

ThemedCalendar::ThemedCalendar(QWidget* parent)
    : QCalendarWidget(parent) {
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(false);
    // The arrow buttons are internal children of QCalendarWidget found by Qt's own object names;
    // if a lookup fails, the default icon stays.
    if (auto* previous = findChild<QToolButton*>(QStringLiteral("qt_calendar_prevmonth")))
        previous->setIcon(themedIcon(QStringLiteral("chevron_left"), &AppTokens::text));
    if (auto* next = findChild<QToolButton*>(QStringLiteral("qt_calendar_nextmonth")))
        next->setIcon(themedIcon(QStringLiteral("chevron_right"), &AppTokens::text));
    // The first formats have to be set here, since changeEvent reacts to later changes.
    applyTheme();
}

// The weekday names take their colours from formats, which the style sheet does not reach.
void ThemedCalendar::applyTheme() {
    const AppTokens t = tokensOf();
    QTextCharFormat header;
    header.setForeground(t.textMuted);
    header.setBackground(t.surface);
    header.setFontWeight(QFont::Medium);
    setHeaderTextFormat(header);
    // Weekends look like any other day.
    QTextCharFormat weekday;
    weekday.setForeground(t.text);
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday})
        setWeekdayTextFormat(day, weekday);
}

void ThemedCalendar::changeEvent(QEvent* event) {
    QCalendarWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        applyTheme();
}

void ThemedCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    const AppTokens t = tokensOf();
    // Both ends of the allowed range count as pickable.
    const bool pickable = date >= minimumDate() && date <= maximumDate();
    const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
    // A day outside the range or belonging to a neighbouring month is faint, unless the selection
    // below overrides it.
    QColor text = pickable && inMonth ? t.text : t.textFaint;

    QPainter& p = *painter;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The base paintCell is not called, so the background has to be filled here as well.
    p.fillRect(rect, t.surface);
    const QRectF marker =
        QRectF(rect).adjusted(markerInset, markerInset, -markerInset, -markerInset);
    // Selection is tested first, so when today is selected it gets the filled marker and not the
    // outline.
    if (date == selectedDate()) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.accent);
        p.drawRoundedRect(marker, markerRadius, markerRadius);
        text = t.onAccent;
    } else if (date == QDate::currentDate()) {
        p.setPen(QPen(t.accent, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(marker, markerRadius, markerRadius);
    }
    p.setPen(text);
    p.drawText(rect, Qt::AlignCenter, QString::number(date.day()));
    p.restore();
}

} // namespace brisklane

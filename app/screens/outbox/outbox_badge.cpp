/*
 * Shows a count of waiting sales as a badge and turns a mouse release on it into clicked(), if the
 * last showWaiting() call allowed that.
 */
#include "screens/outbox/outbox_badge.h"

#include <QMouseEvent>

namespace brisklane {

QString outboxBadgeText(int waiting, bool offline) {
    // 1 while offline gives "Offline · 1 sale waiting", 3 while online gives "3 sales waiting".
    const QString count = waiting == 1 ? QStringLiteral("1 sale waiting")
                                       : QStringLiteral("%1 sales waiting").arg(waiting);
    return offline ? QStringLiteral("Offline · ") + count : count;
}

OutboxBadge::OutboxBadge(QWidget* parent)
    : AppBadge(QString(), BadgeTone::warning, parent) {
    setObjectName(QStringLiteral("outboxBadge"));
    hide();
}

void OutboxBadge::showWaiting(int waiting, bool offline, bool opens) {
    m_opens = opens;
    setVisible(waiting > 0);
    // At 0 the hidden badge keeps its old text and tone, which the next positive count replaces.
    if (waiting <= 0)
        return;
    setText(outboxBadgeText(waiting, offline));
    setTone(offline ? BadgeTone::warning : BadgeTone::accent);
    setCursor(opens ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(opens ? QStringLiteral("Show the sales waiting on this till") : QString());
}

void OutboxBadge::mouseReleaseEvent(QMouseEvent* event) {
    AppBadge::mouseReleaseEvent(event);
    // The release must fall inside the badge, so dragging off before letting go cancels the click.
    if (m_opens && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace brisklane

/*
 * Shows log entries as a single table row inside a list card, or the card's empty text when there
 * are none.
 */
#include "screens/activity_log/activity_list.h"

#include "components/text_style.h"
#include "screens/activity_log/activity_table.h"

#include <QLabel>

namespace brisklane {

ActivityList::ActivityList(QWidget* parent)
    : ListCard(QStringLiteral("No matching activity."), parent) {
    setObjectName(QStringLiteral("activityList"));
    emptyLabel()->setObjectName(QStringLiteral("noActivityLabel"));
    emptyLabel()->setProperty("textStyle", TextStyle::faint);
}

void ActivityList::showEntries(const QList<ActivityLogEntry>& entries) {
    // Each call builds a new table, as ActivityTable takes its entries only on construction.
    m_table = entries.isEmpty() ? nullptr : new ActivityTable(entries);
    setRows(m_table ? QList<QWidget*>{m_table} : QList<QWidget*>{});
}

} // namespace brisklane

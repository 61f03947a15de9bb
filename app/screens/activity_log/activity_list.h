#pragma once

#include "components/list_card.h"
#include "models/activity_log_entry.h"

#include <QList>

namespace brisklane {

class ActivityTable;

/// The card of log entries in the service's order, or "No matching activity." when there are
/// none.
class ActivityList : public ListCard {
    Q_OBJECT
public:
    explicit ActivityList(QWidget* parent = nullptr);

    void showEntries(const QList<ActivityLogEntry>& entries);

    /// The table of entries; null while there are none.
    ActivityTable* table() const { return m_table; }

private:
    ActivityTable* m_table = nullptr;
};

} // namespace brisklane

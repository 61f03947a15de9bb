#pragma once

#include "models/activity_log_entry.h"

#include <QList>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QLineEdit;
class QPushButton;

namespace brisklane {

class ActivityList;
class AppState;

/// "Activity log": what staff did, as the service recorded it, newest first, narrowed by staff
/// name and action. Read-only: the log cannot be changed from here or anywhere.
class ActivityLogScreen : public QWidget {
    Q_OBJECT
public:
    explicit ActivityLogScreen(AppState& state, QWidget* parent = nullptr);

    const QList<ActivityLogEntry>& entries() const { return m_entries; }
    ActivityList* entryList() const { return m_list; }

public slots:
    /// Asks for the entries that match the two inputs as typed.
    void filter();

private:
    QCoro::Task<> load(QString action, QString actorName);

    AppState& m_state;
    QList<ActivityLogEntry> m_entries;

    QLineEdit* m_staffName;
    QLineEdit* m_action;
    QPushButton* m_filter;
    ActivityList* m_list;
};

} // namespace brisklane

#pragma once

#include "sessions/activity_log_session.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace brisklane {

class ActivityList;
class AppState;

/// "Activity log": what staff did, as the service recorded it, newest first, narrowed by staff
/// name and action. Read-only: the log cannot be changed from here or anywhere. Shows its
/// ActivityLogSession; "Filter" is off while an answer is awaited.
class ActivityLogScreen : public QWidget {
    Q_OBJECT
public:
    explicit ActivityLogScreen(AppState& state, QWidget* parent = nullptr);

    const ActivityLogSession& session() const { return m_session; }
    ActivityList* entryList() const { return m_list; }

public slots:
    /// Asks for the entries that match the two inputs as typed.
    void filter();

private:
    void showEntries();

    ActivityLogSession m_session;
    QLineEdit* m_staffName;
    QLineEdit* m_action;
    QPushButton* m_filter;
    ActivityList* m_list;
};

} // namespace brisklane

#pragma once

#include "models/activity_log_entry.h"
#include "sessions/loaded_list.h"

namespace brisklane {

class AppState;

/// The activity log screen's state: the entries the service recorded, newest first, as last
/// asked for by staff name and action.
class ActivityLogSession : public LoadedList<ActivityLogEntry> {
public:
    explicit ActivityLogSession(AppState& state, QObject* parent = nullptr);

    /// Asks for the entries whose action and staff name match the texts as typed; nothing while
    /// an answer is still awaited.
    void filter(const QString& action, const QString& actorName);

private:
    AppState& m_state;
};

} // namespace brisklane

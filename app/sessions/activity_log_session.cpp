/*
 * Requests log entries by action and staff name and hands the pending answer to LoadedList, which
 * keeps the records and the loading state.
 */
#include "sessions/activity_log_session.h"

#include "api/api_client.h"
#include "state/app_state.h"

namespace brisklane {

ActivityLogSession::ActivityLogSession(AppState& state, QObject* parent)
    : LoadedList("logs", parent)
    , m_state(state) {}

void ActivityLogSession::filter(const QString& action, const QString& actorName) {
    if (!isLoading())
        load(m_state.api()->activityLog(action, actorName));
}

} // namespace brisklane

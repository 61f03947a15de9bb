/*
 * Loads the shifts between two dates from the service and keeps the last list that arrived, beside
 * the error of the latest load.
 */
#include "sessions/shifts_list_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "models/iso_date.h"
#include "models/record_list.h"
#include "state/app_state.h"

#include <QPointer>

namespace brisklane {

ShiftsListSession::ShiftsListSession(AppState& state, QObject* parent)
    : QObject(parent)
    , m_state(state) {}

void ShiftsListSession::showRange(const std::optional<QDate>& from,
                                  const std::optional<QDate>& to) {
    const auto range = std::pair(from, to);
    // No range is held at first, so even one open at both ends loads the first time. Asking for
    // the same range again does not retry a failed load; load() does.
    if (m_range == range)
        return;
    m_range = range;
    load();
}

void ShiftsListSession::load() {
    loadShifts();
}

QCoro::Task<> ShiftsListSession::loadShifts() {
    const QPointer self{this};
    // If load 2 starts while load 1 waits, the counter is 2 and the answer of load 1 is dropped.
    const int thisLoad = ++m_loadsStarted;
    const auto range = m_range.value_or(std::pair<std::optional<QDate>, std::optional<QDate>>());
    std::optional<QString> failure;
    QList<Shift> shifts;
    try {
        const Json answer =
            co_await m_state.api()->listShifts(isoDate(range.first), isoDate(range.second));
        shifts = recordsFrom<Shift>(answer, "shifts");
    } catch (const std::exception& error) {
        failure = errorText(error);
    }
    // A later load, for other dates, has the last word.
    if (!self || thisLoad != m_loadsStarted)
        co_return;
    // A failure keeps the earlier shifts; a success clears the error.
    m_error = failure;
    if (!failure)
        m_shifts = std::move(shifts);
    emit changed();
}

} // namespace brisklane

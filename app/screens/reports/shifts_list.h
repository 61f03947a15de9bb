#pragma once

#include "models/shift.h"

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace brisklane {

class AppState;
class ReportsSession;
class ShiftsListSession;

/// The "Shifts (n)" card of the reports for managers: the shifts opened over the reports' dates,
/// newest first, each with its till, who opened it and its difference (over or short), and its
/// breakdown a click away.
class ShiftsList : public QFrame {
    Q_OBJECT
public:
    /// Follows the dates of `reports`; both must outlive the list.
    ShiftsList(AppState& state, ReportsSession& reports, QWidget* parent = nullptr);

    ShiftsListSession* session() const { return m_session; }

private:
    void rebuild();
    QWidget* rowOf(const Shift& shift, const QString& currencySymbol);
    void openDetail(const Shift& shift);

    AppState& m_state;
    ShiftsListSession* m_session;
    QLabel* m_heading;
    QLabel* m_empty;
    QWidget* m_rows;
    QVBoxLayout* m_rowsLayout;
};

} // namespace brisklane

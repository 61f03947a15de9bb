#pragma once

#include "models/shift.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// The business's shifts opened between two dates (either end open), newest first, as the
/// reports list them for managers; loaded again whenever the dates change.
class ShiftsListSession : public QObject {
    Q_OBJECT
public:
    explicit ShiftsListSession(AppState& state, QObject* parent = nullptr);

    const QList<Shift>& shifts() const { return m_shifts; }
    /// Why the last load failed, until the next one goes through.
    const std::optional<QString>& error() const { return m_error; }

public slots:
    /// Loads the shifts of these dates, unless they are the ones loaded or loading already.
    void showRange(const std::optional<QDate>& from, const std::optional<QDate>& to);
    void load();

signals:
    void changed();

private:
    QCoro::Task<> loadShifts();

    AppState& m_state;
    QList<Shift> m_shifts;
    std::optional<QString> m_error;
    std::optional<std::pair<std::optional<QDate>, std::optional<QDate>>> m_range;
    /// Counts the loads started, so that only the latest one shows its answer.
    int m_loadsStarted = 0;
};

} // namespace brisklane

#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// GET `path` from the state's service, keeping the answer under `name` when it comes; while the
/// service is out of reach (see outage.h), the answer kept last instead, without asking at all
/// when the till already knows it is offline. Gives the body as UTF-8 text. Refusals, and an
/// outage with nothing kept, fail as the call did. The state must outlive the task.
QCoro::Task<QByteArray> fetchKept(AppState& state, QString name, QString path);

} // namespace brisklane

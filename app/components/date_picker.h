#pragma once

#include <QDate>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// Asks for a calendar date in a small dialog opened on `initial`, offering only the days from
/// `earliest` to `latest`. None when the dialog is cancelled or closed any other way.
QCoro::Task<std::optional<QDate>> askForDate(QWidget* parent, QDate initial, QDate earliest,
                                             QDate latest);

} // namespace brisklane

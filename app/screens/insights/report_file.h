#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// "sales-insights-" + the day as YYYY-MM-DD + ".pdf".
QString insightsReportName(const QDate& day);

/// Asks where to save the insights report in the save-file dialog (window-modal over `parent`),
/// offering `suggestedName` in the documents folder; a name typed without extension gets ".pdf".
/// None when the dialog is cancelled.
QCoro::Task<std::optional<QString>> chooseReportPath(QWidget* parent, QString suggestedName);

} // namespace brisklane

#pragma once

#include <QByteArray>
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

/// Writes the report to `path` whole or not at all, replacing any file there. Throws a
/// std::runtime_error naming the path and the reason when it cannot.
void writeReport(const QString& path, const QByteArray& bytes);

} // namespace brisklane

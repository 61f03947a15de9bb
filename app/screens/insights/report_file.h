#pragma once

#include "components/saved_file.h"

#include <QDate>
#include <QString>

namespace brisklane {

/// "sales-insights-" + the day as YYYY-MM-DD + ".pdf".
QString insightsReportName(const QDate& day);

/// The save-file dialog for the insights report of `day`: "Save insights report", proposing
/// insightsReportName(day) in the documents folder; a name typed without extension gets ".pdf".
SaveRequest reportSaveRequest(const QDate& day);

} // namespace brisklane

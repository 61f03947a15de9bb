#pragma once

#include <QDate>
#include <QString>

namespace brisklane {

/// "sales-insights-" + the day as YYYY-MM-DD + ".pdf".
QString insightsReportName(const QDate& day);

} // namespace brisklane

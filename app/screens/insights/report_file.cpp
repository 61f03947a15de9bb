#include "screens/insights/report_file.h"

namespace brisklane {

QString insightsReportName(const QDate& day) {
    return QStringLiteral("sales-insights-") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".pdf");
}

} // namespace brisklane

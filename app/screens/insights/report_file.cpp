#include "screens/insights/report_file.h"

namespace brisklane {

// Year first and zero-padded month and day make the names sort by date in a folder listing.
QString insightsReportName(const QDate& day) {
    return QStringLiteral("sales-insights-") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".pdf");
}

SaveRequest reportSaveRequest(const QDate& day) {
    return {.title = QStringLiteral("Save insights report"),
            .suggestedName = insightsReportName(day),
            .nameFilter = pdfFileFilter,
            .defaultSuffix = QStringLiteral("pdf"),
            .dialogName = QStringLiteral("saveReportDialog")};
}

} // namespace brisklane

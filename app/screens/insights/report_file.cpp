#include "screens/insights/report_file.h"

#include "components/saved_file.h"

namespace brisklane {

QString insightsReportName(const QDate& day) {
    return QStringLiteral("sales-insights-") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".pdf");
}

QCoro::Task<std::optional<QString>> chooseReportPath(QWidget* parent, QString suggestedName) {
    return chooseSavePath(parent, {.title = QStringLiteral("Save insights report"),
                                   .suggestedName = suggestedName,
                                   .nameFilter = QStringLiteral("PDF (*.pdf)"),
                                   .defaultSuffix = QStringLiteral("pdf"),
                                   .dialogName = QStringLiteral("saveReportDialog")});
}

} // namespace brisklane

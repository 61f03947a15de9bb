#include "screens/insights/report_file.h"

#include "components/chosen_file.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace brisklane {

QString insightsReportName(const QDate& day) {
    return QStringLiteral("sales-insights-") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".pdf");
}

QCoro::Task<std::optional<QString>> chooseReportPath(QWidget* parent, QString suggestedName) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog =
        new QFileDialog(parent, QStringLiteral("Save insights report"),
                        QDir(folder).filePath(suggestedName), QStringLiteral("PDF (*.pdf)"));
    dialog->setObjectName(QStringLiteral("saveReportDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    co_return co_await chosenFile(dialog);
}

void writeReport(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error((path + QStringLiteral(": ") + file.errorString()).toStdString());
}

} // namespace brisklane

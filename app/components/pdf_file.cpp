/*
 * Splits saving a PDF into a coroutine that yields just a path and a blocking write that takes
 * finished bytes and reports failure by throwing.
 */
#include "components/pdf_file.h"

#include "components/chosen_file.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace brisklane {

QCoro::Task<std::optional<QString>> choosePdfPath(QWidget* parent, QString title,
                                                  QString suggestedName) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog = new QFileDialog(parent, title, QDir(folder).filePath(suggestedName),
                                   QStringLiteral("PDF (*.pdf)"));
    dialog->setObjectName(QStringLiteral("savePdfDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    co_return co_await chosenFile(dialog);
}

void writePdf(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The tests run left to right and stop at the first failure. Until commit succeeds the bytes
    // sit in a temporary file, so an early exit leaves an existing file at the path unchanged.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error((path + QStringLiteral(": ") + file.errorString()).toStdString());
}

} // namespace brisklane

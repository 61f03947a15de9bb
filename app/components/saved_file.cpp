#include "components/saved_file.h"

#include "components/chosen_file.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace brisklane {

QCoro::Task<std::optional<QString>> chooseSavePath(QWidget* parent, SaveRequest request) {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    auto* dialog = new QFileDialog(
        parent, request.title, QDir(folder).filePath(request.suggestedName), request.nameFilter);
    dialog->setObjectName(request.dialogName);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix(request.defaultSuffix);
    co_return co_await chosenFile(dialog);
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Nothing replaces the target before commit succeeds; a short write or failed open ends in the
    // throw and keeps the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error((path + QStringLiteral(": ") + file.errorString()).toStdString());
}

QCoro::Task<std::optional<QString>> saveBytes(QWidget* parent, QByteArray bytes,
                                              SaveRequest request) {
    const QPointer guard{parent};
    if (!guard)
        co_return std::nullopt;
    const std::optional<QString> path = co_await chooseSavePath(parent, request);
    if (!guard || !path)
        co_return std::nullopt;
    writeWholeFile(*path, bytes);
    co_return path;
}

QCoro::Task<std::optional<QString>> saveDownload(QWidget* parent, QCoro::Task<QByteArray> download,
                                                 SaveRequest request) {
    const QPointer guard{parent};
    const QByteArray bytes = co_await download;
    co_return co_await saveBytes(guard, bytes, request);
}

} // namespace brisklane

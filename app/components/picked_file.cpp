/*
 * Turns a dialog choice into bytes held in memory, then into text that can be embedded, with each
 * failure on the way ending in an empty result.
 */
#include "components/picked_file.h"

#include "components/chosen_file.h"
#include "components/data_url.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace brisklane {

QCoro::Task<std::optional<PickedFile>> pickFile(QWidget* parent, FileRequest request) {
    auto* dialog = new QFileDialog(parent, request.title, QString(), request.nameFilter);
    dialog->setObjectName(request.dialogName);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    const auto chosen = co_await chosenFile(dialog);
    if (!chosen)
        co_return std::nullopt;
    QFile file(*chosen);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    PickedFile picked{*chosen, file.readAll()};
    // readAll also gives an empty array on a read error, so this one test covers both cases.
    if (picked.bytes.isEmpty())
        co_return std::nullopt;
    co_return picked;
}

QString imageDataUrl(const PickedFile& image) {
    // Folders are stripped first so that their dots do not count; "logo.min.png" gives "png", and
    // a name without a dot gives the whole name.
    const QString extension = QFileInfo(image.fileName).fileName().section(QLatin1Char('.'), -1);
    return QStringLiteral("data:") + mimeForImageExt(extension) + QStringLiteral(";base64,") +
           QString::fromLatin1(image.bytes.toBase64());
}

} // namespace brisklane

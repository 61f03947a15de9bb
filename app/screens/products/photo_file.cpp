#include "screens/products/photo_file.h"

#include "components/await_dialog.h"
#include "components/data_url.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace brisklane {

QCoro::Task<std::optional<PhotoFile>> pickPhotoFile(QWidget* parent) {
    const QPointer dialog =
        new QFileDialog(parent, QStringLiteral("Choose a product photo"), QString(),
                        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)"));
    dialog->setObjectName(QStringLiteral("photoFileDialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    const int result = co_await awaitDialog(dialog.data());
    if (!dialog)
        co_return std::nullopt;
    dialog->deleteLater();
    const QStringList chosen = dialog->selectedFiles();
    if (result != QDialog::Accepted || chosen.isEmpty())
        co_return std::nullopt;
    QFile file(chosen.first());
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    PhotoFile photo{chosen.first(), file.readAll()};
    if (photo.bytes.isEmpty())
        co_return std::nullopt;
    co_return photo;
}

QString photoDataUrl(const PhotoFile& photo) {
    return QStringLiteral("data:") + mimeForImageExt(QFileInfo(photo.fileName).suffix()) +
           QStringLiteral(";base64,") + QString::fromLatin1(photo.bytes.toBase64());
}

} // namespace brisklane

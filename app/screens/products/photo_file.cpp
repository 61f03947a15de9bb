/*
 * Lets the user pick an image and reads it into memory, then turns such a file into a data URL.
 * The two functions meet in PhotoFile, whose name supplies the media type and whose bytes supply
 * the content.
 */
#include "screens/products/photo_file.h"

#include "components/chosen_file.h"
#include "components/data_url.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace brisklane {

QCoro::Task<std::optional<PhotoFile>> pickPhotoFile(QWidget* parent) {
    auto* dialog = new QFileDialog(parent, QStringLiteral("Choose a product photo"), QString(),
                                   QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)"));
    dialog->setObjectName(QStringLiteral("photoFileDialog"));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // The coroutine waits here for the choice; neither parent nor dialog is used afterwards.
    const auto chosen = co_await chosenFile(dialog);
    if (!chosen)
        co_return std::nullopt;
    QFile file(*chosen);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    PhotoFile photo{*chosen, file.readAll()};
    if (photo.bytes.isEmpty())
        co_return std::nullopt;
    co_return photo;
}

// The type comes from the text after the last dot, not from the content: "a.final.png" gives
// "png".
QString photoDataUrl(const PhotoFile& photo) {
    return QStringLiteral("data:") + mimeForImageExt(QFileInfo(photo.fileName).suffix()) +
           QStringLiteral(";base64,") + QString::fromLatin1(photo.bytes.toBase64());
}

} // namespace brisklane

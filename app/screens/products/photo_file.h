#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// A picked file's name and bytes.
struct PhotoFile {
    QString fileName;
    QByteArray bytes;
};

/// Asks for one image file in the open-file dialog (window-modal over `parent`) and reads it.
/// None when nothing was picked, the file cannot be read, or it is empty.
QCoro::Task<std::optional<PhotoFile>> pickPhotoFile(QWidget* parent);

/// The photo as a data URL: "data:", the media type of the file name's extension, ";base64,"
/// and the bytes in standard Base64 with its "=" fill.
QString photoDataUrl(const PhotoFile& photo);

} // namespace brisklane

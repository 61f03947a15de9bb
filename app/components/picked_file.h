#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// A file the user picked: its name (the path as chosen) and its bytes.
struct PickedFile {
    QString fileName;
    QByteArray bytes;
};

/// What the open-file dialog asks for.
struct FileRequest {
    QString title;
    /// The dialog's name filter, e.g. "Database backup (*.db)".
    QString nameFilter;
    /// The dialog's object name, by which tests find it.
    QString dialogName;
};

/// The name filter of the image files the till takes as photos, logos and favicons.
inline const QString imageFileFilter = QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)");

/// Asks for one existing file in the open-file dialog (window-modal over `parent`) and reads it.
/// None when nothing was picked, the file cannot be read, or it is empty.
QCoro::Task<std::optional<PickedFile>> pickFile(QWidget* parent, FileRequest request);

/// The picked image as a data URL: "data:", the media type of the extension after the file
/// name's last ".", ";base64," and the bytes in standard Base64 with its "=" fill.
QString imageDataUrl(const PickedFile& image);

} // namespace brisklane

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// Asks where to save a PDF in the save-file dialog (window-modal over `parent`) titled `title`,
/// offering `suggestedName` in the documents folder; a name typed without extension gets ".pdf".
/// None when the dialog is cancelled.
QCoro::Task<std::optional<QString>> choosePdfPath(QWidget* parent, QString title,
                                                  QString suggestedName);

/// Writes the file to `path` whole or not at all, replacing any file there. Throws a
/// std::runtime_error naming the path and the reason when it cannot.
void writePdf(const QString& path, const QByteArray& bytes);

} // namespace brisklane

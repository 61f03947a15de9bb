#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// The name filters of the files the till saves (and, for CSV, also opens).
inline const QString csvFileFilter = QStringLiteral("CSV (*.csv)");
inline const QString pdfFileFilter = QStringLiteral("PDF (*.pdf)");

/// What the save-file dialog offers.
struct SaveRequest {
    QString title;
    /// The file name proposed in the documents folder.
    QString suggestedName;
    /// The dialog's name filter, e.g. "PDF (*.pdf)".
    QString nameFilter;
    /// The extension a name typed without one gets, without the dot.
    QString defaultSuffix;
    /// The dialog's object name, by which tests find it.
    QString dialogName;
};

/// Asks where to save a file in the save-file dialog (window-modal over `parent`). None when the
/// dialog is cancelled.
QCoro::Task<std::optional<QString>> chooseSavePath(QWidget* parent, SaveRequest request);

/// Writes the bytes to `path` whole or not at all, replacing any file there. Throws a
/// std::runtime_error naming the path and the reason when it cannot.
void writeWholeFile(const QString& path, const QByteArray& bytes);

/// Asks where to save the bytes and writes them there whole. Answers the path written; none when
/// the dialog was cancelled or `parent` is null or went away meanwhile. Throws what the write
/// throws.
QCoro::Task<std::optional<QString>> saveBytes(QWidget* parent, QByteArray bytes,
                                              SaveRequest request);

/// Waits for `download` (already started), then asks where to save its bytes and writes them
/// there whole. Answers the path written; none when the dialog was cancelled or `parent` went away
/// meanwhile. Throws what the download or the write throws.
QCoro::Task<std::optional<QString>> saveDownload(QWidget* parent, QCoro::Task<QByteArray> download,
                                                 SaveRequest request);

} // namespace brisklane

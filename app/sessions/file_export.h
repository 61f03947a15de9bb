#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

/// Asks the user where the bytes go and writes them there whole; gives the path, or none when
/// the user cancelled. Throws when they cannot be written.
using SaveBytes = std::function<QCoro::Task<std::optional<QString>>(QByteArray)>;

/// What an export says when it is done: the words before the path it was saved to, and before
/// the reason it failed.
struct ExportTexts {
    QString saved;
    QString failed;
};

/// Waits for the download (already started), has `save` put its bytes where the user says, and
/// gives the line to show: `saved` and the path, `failed` and the reason, or none when the user
/// cancelled. Throws nothing.
QCoro::Task<std::optional<QString>> exportFile(QCoro::Task<QByteArray> download, SaveBytes save,
                                               ExportTexts texts);

} // namespace brisklane

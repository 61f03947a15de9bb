#pragma once

#include "api/json_fwd.h"
#include "components/picked_file.h"

#include <QDate>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// "brisklane-backup-" + the day as YYYY-MM-DD + ".db".
QString backupFileName(const QDate& day);

/// What the backup card says after an import: the service's "message", or the till's own
/// sentence when the answer has none.
QString importMessage(const Json& answer);

/// Asks where to save a database backup in the save-file dialog "Save database backup"
/// (window-modal over `parent`), proposing `suggestedName` and listing .db files. None when the
/// dialog is cancelled.
QCoro::Task<std::optional<QString>> chooseBackupPath(QWidget* parent, QString suggestedName);

/// Asks for one .db file in the open-file dialog and reads it; none when nothing was picked or
/// no bytes came back.
QCoro::Task<std::optional<PickedFile>> pickBackupFile(QWidget* parent);

} // namespace brisklane

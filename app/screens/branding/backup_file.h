#pragma once

#include "api/json_fwd.h"
#include "components/picked_file.h"
#include "components/saved_file.h"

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

/// The save-file dialog "Save database backup" for a backup taken on `day`: proposes
/// backupFileName(day) and lists .db files.
SaveRequest backupSaveRequest(const QDate& day);

/// Asks for one .db file in the open-file dialog and reads it; none when nothing was picked or
/// no bytes came back.
QCoro::Task<std::optional<PickedFile>> pickBackupFile(QWidget* parent);

} // namespace brisklane

#pragma once

#include "components/picked_file.h"
#include "components/saved_file.h"
#include "sessions/backup_session.h"

#include <QDate>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace brisklane {

/// "brisklane-backup-" + the day as YYYY-MM-DD + ".db".
QString backupFileName(const QDate& day);

/// The save-file dialog "Save database backup" for a backup taken on `day`: proposes
/// backupFileName(day) and lists .db files.
SaveRequest backupSaveRequest(const QDate& day);

/// Asks for one .db file in the open-file dialog and reads it; none when nothing was picked or
/// no bytes came back.
QCoro::Task<std::optional<PickedFile>> pickBackupFile(QWidget* parent);

/// What backing up and restoring asks, in dialogs over `parent`: where the export goes (under
/// the day's name), which file to import, the word IMPORT before replacing anything, and "OK"
/// once the import is done. A parent gone meanwhile declines.
BackupQuestions backupQuestions(QWidget* parent);

} // namespace brisklane

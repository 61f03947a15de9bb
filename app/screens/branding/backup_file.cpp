/*
 * Supplies the dialogs for backing up and restoring, and packs them into a BackupQuestions, so
 * that the session can ask the user without knowing a widget. The four callbacks share a guarded
 * pointer to the parent. Three of them test it and answer with nothing, or with no, once the
 * parent is gone; the export callback passes it on to saveBytes().
 */
#include "screens/branding/backup_file.h"

#include "components/confirm_dialog.h"
#include "components/notice_dialog.h"

#include <QPointer>
#include <QWidget>

namespace brisklane {

namespace {

// Shared by both dialogs, so that the import dialog lists the files the export dialog names.
const QString backupFilter = QStringLiteral("Database backup (*.db)");

} // namespace

// For 5 March 2026 this gives "brisklane-backup-2026-03-05.db". The padded, year-first form makes
// the names sort by day.
QString backupFileName(const QDate& day) {
    return QStringLiteral("brisklane-backup-") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".db");
}

SaveRequest backupSaveRequest(const QDate& day) {
    return {.title = QStringLiteral("Save database backup"),
            .suggestedName = backupFileName(day),
            .nameFilter = backupFilter,
            .defaultSuffix = QStringLiteral("db"),
            .dialogName = QStringLiteral("saveBackupDialog")};
}

QCoro::Task<std::optional<PickedFile>> pickBackupFile(QWidget* parent) {
    return pickFile(parent, {.title = QStringLiteral("Choose a database backup"),
                             .nameFilter = backupFilter,
                             .dialogName = QStringLiteral("openBackupDialog")});
}

BackupQuestions backupQuestions(QWidget* parent) {
    const QPointer<QWidget> owner(parent);
    BackupQuestions questions;
    questions.saveExport = [owner](QByteArray bytes) {
        // The day is read when the export is saved, not when the questions are made, so a till
        // left running overnight still proposes the right name.
        return saveBytes(owner, std::move(bytes), backupSaveRequest(QDate::currentDate()));
    };
    // The captured pointer lives in the lambda object, not in the coroutine's frame. It is read
    // here only before the first suspension; a use after co_await would need the BackupQuestions
    // to outlive the task.
    questions.pickBackup = [owner]() -> QCoro::Task<std::optional<QByteArray>> {
        if (!owner)
            co_return std::nullopt;
        const std::optional<PickedFile> backup = co_await pickBackupFile(owner);
        if (!backup)
            co_return std::nullopt;
        // Only the contents go on to the session; the file's name is dropped.
        co_return backup->bytes;
    };
    questions.confirmReplace = [owner]() -> QCoro::Task<bool> {
        // A missing parent counts as a refusal, so nothing is replaced without the typed word.
        if (!owner)
            co_return false;
        // The word passed to the dialog and the one named in its text are separate literals and
        // have to change together.
        co_return co_await confirmTypedAction(
            owner, QStringLiteral("Replace all data on this install?"),
            QStringLiteral("Importing replaces every product, sale, staff account, and setting "
                           "currently on this install with what's in the file you picked. This "
                           "cannot be undone from within the app.\n\nType IMPORT to confirm."),
            QStringLiteral("IMPORT"), QStringLiteral("Cancel"), QStringLiteral("Replace data"));
    };
    questions.acknowledgeImport = [owner]() -> QCoro::Task<> {
        if (!owner)
            co_return;
        co_await showNotice(owner, QStringLiteral("Import complete"),
                            QStringLiteral("This install now has the imported data. Quit and "
                                           "reopen Brisklane to continue — the background server "
                                           "needs to restart to pick it up."),
                            QStringLiteral("OK"));
    };
    return questions;
}

} // namespace brisklane

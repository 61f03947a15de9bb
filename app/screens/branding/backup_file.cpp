/*
 * Supplies the file name, dialog settings and result text for exporting and importing a database
 * backup; the dialogs themselves come from the shared file helpers.
 */
#include "screens/branding/backup_file.h"

#include "api/json.h"
#include "api/service_text.h"

namespace brisklane {

namespace {

// Shared by the save and open dialogs, so a backup saved under the proposed name is also listed
// when one is picked for import.
const QString backupFilter = QStringLiteral("Database backup (*.db)");

} // namespace

QString backupFileName(const QDate& day) {
    // 5 March 2024 gives "brisklane-backup-2024-03-05.db". Year first and zero-padded, the names
    // sort by date.
    return QStringLiteral("brisklane-backup-") + day.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".db");
}

QString importMessage(const Json& answer) {
    const auto message = answer.find("message");
    // The type is tested before get_ref, which throws on a value that isn't a string; a "message"
    // of another type gets the fallback sentence.
    if (message != answer.end() && message->is_string())
        return serviceText(message->get_ref<const std::string&>());
    return QStringLiteral("Import complete. Quit and reopen the app to continue.");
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

} // namespace brisklane

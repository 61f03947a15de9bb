#pragma once

#include "api/json_fwd.h"
#include "sessions/file_export.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// What backing up and restoring asks the user, in dialogs of the widget that shows them.
struct BackupQuestions {
    /// Where the exported database goes.
    SaveBytes saveExport;
    /// The bytes of the backup file picked to import; none when nothing was picked.
    std::function<QCoro::Task<std::optional<QByteArray>>()> pickBackup;
    /// Whether to replace every record on this install with the picked file's.
    std::function<QCoro::Task<bool>()> confirmReplace;
    /// Waits until the user has read that the import is done and the till must restart.
    std::function<QCoro::Task<>()> acknowledgeImport;
};

/// "Backup & restore", for the super admin: exporting the whole database to a file, or replacing
/// it with one, each once at a time, and what the last of them said.
class BackupSession : public QObject {
    Q_OBJECT
public:
    BackupSession(AppState& state, BackupQuestions questions, QObject* parent = nullptr);

    bool isExporting() const { return m_exporting; }
    bool isImporting() const { return m_importing; }
    const std::optional<QString>& message() const { return m_message; }

public slots:
    void exportDatabase();
    /// Picks a file, asks first, sends it; the import counts as running until it is acknowledged.
    void importDatabase();

signals:
    void changed();

private:
    QCoro::Task<> runExport();
    QCoro::Task<> runImport();

    AppState& m_state;
    BackupQuestions m_questions;
    bool m_exporting = false;
    bool m_importing = false;
    std::optional<QString> m_message;
};

/// What the backup card says after an import: the service's "message", or the till's own
/// sentence when the answer has none.
QString importMessage(const Json& answer);

} // namespace brisklane

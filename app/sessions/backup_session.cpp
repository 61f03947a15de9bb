/*
 * Runs the database export and import as coroutines, each with its own running flag, so an export
 * and an import may overlap. Both write to m_message, which each clears before its request and
 * fills with its outcome. The dialogs are callbacks: the import awaits picking, confirming and
 * acknowledging in that order, with the request sent between the last two.
 */
#include "sessions/backup_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "api/json.h"
#include "api/service_text.h"
#include "state/app_state.h"

namespace brisklane {

BackupSession::BackupSession(AppState& state, BackupQuestions questions, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_questions(std::move(questions)) {}

void BackupSession::exportDatabase() {
    if (!m_exporting)
        runExport();
}

QCoro::Task<> BackupSession::runExport() {
    const QPointer self{this};
    m_exporting = true;
    m_message.reset();
    emit changed();
    const ExportTexts texts{.saved = QStringLiteral("Backup saved to "),
                            .failed = QStringLiteral("Export failed: ")};
    const std::optional<QString> said =
        co_await exportFile(m_state.api()->exportDatabase(), m_questions.saveExport, texts);
    if (!self)
        co_return;
    // An empty result is assigned too, and then no message is shown.
    m_message = said;
    m_exporting = false;
    emit changed();
}

void BackupSession::importDatabase() {
    if (!m_importing)
        runImport();
}

QCoro::Task<> BackupSession::runImport() {
    const QPointer self{this};
    try {
        const std::optional<QByteArray> backup = co_await m_questions.pickBackup();
        if (!self || !backup)
            co_return;
        const bool confirmed = co_await m_questions.confirmReplace();
        if (!self || !confirmed)
            co_return;
        // Set only after both questions, so backing out of either leaves the flag and the previous
        // message untouched.
        m_importing = true;
        m_message.reset();
        emit changed();
        const Json answer = co_await m_state.api()->importDatabase(*backup);
        if (!self)
            co_return;
        m_message = importMessage(answer);
        // Shows the result while the acknowledgement is still awaited; m_importing stays true
        // until then.
        emit changed();
        co_await m_questions.acknowledgeImport();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        m_message = QStringLiteral("Import failed: ") + errorText(error);
    }
    if (!self)
        co_return;
    m_importing = false;
    emit changed();
}

QString importMessage(const Json& answer) {
    const auto message = answer.find("message");
    // The type is checked first because get_ref throws on a value that is not a string; such a
    // message gets the till's own sentence.
    if (message != answer.end() && message->is_string())
        return serviceText(message->get_ref<const std::string&>());
    return QStringLiteral("Import complete. Quit and reopen the app to continue.");
}

} // namespace brisklane

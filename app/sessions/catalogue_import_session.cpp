/*
 * Takes one file through a check and then an import, both through importProducts, whose second
 * argument is false for the check and true for the import. Flags decide which step may start:
 * checks stop once an import runs or has succeeded, and an import needs a finished check with rows
 * to write. Each run collects its result in locals and copies it to the members only if the
 * session still exists.
 */
#include "sessions/catalogue_import_session.h"

#include "api/api_client.h"
#include "api/error_text.h"
#include "api/json.h"
#include "models/counted_text.h"
#include "state/app_state.h"

namespace brisklane {

CatalogueImportSession::CatalogueImportSession(AppState& state, QString fileName, QByteArray csv,
                                               QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_fileName(std::move(fileName))
    , m_csv(std::move(csv)) {
    check();
}

bool CatalogueImportSession::canImport() const {
    // A failed check or import leaves no summary, so this stays false until another check
    // succeeds.
    return m_summary && m_summary->errors.isEmpty() && m_summary->written() > 0 && !m_checking &&
           !m_importing && !m_imported;
}

void CatalogueImportSession::check() {
    if (!m_importing && !m_imported)
        runCheck();
}

void CatalogueImportSession::setUpdatesExisting(bool updateExisting) {
    // Choosing the same value again is ignored too, which spares a needless check.
    if (m_importing || m_imported || updateExisting == m_updateExisting)
        return;
    m_updateExisting = updateExisting;
    check();
}

void CatalogueImportSession::importFile() {
    if (canImport())
        runImport();
}

QCoro::Task<> CatalogueImportSession::runCheck() {
    const QPointer self{this};
    // Each run remembers its number. If the choice changes during check 1, check 2 starts and the
    // counter becomes 2; the answer to check 1 then finds 1 != 2 and is dropped, leaving
    // m_checking true for check 2.
    const int started = ++m_checksStarted;
    m_checking = true;
    m_summary.reset();
    m_failure.reset();
    emit changed();
    std::optional<ImportSummary> summary;
    std::optional<QString> failure;
    try {
        const Json answer = co_await m_state.api()->importProducts(m_csv, false, m_updateExisting);
        summary = ImportSummary::fromJson(answer);
    } catch (const std::exception& error) {
        failure = QStringLiteral("Could not check the file: ") + errorText(error);
    }
    if (!self || started != m_checksStarted)
        co_return;
    m_checking = false;
    m_summary = std::move(summary);
    m_failure = std::move(failure);
    emit changed();
}

QCoro::Task<> CatalogueImportSession::runImport() {
    const QPointer self{this};
    // From here check() and setUpdatesExisting() do nothing, so the choice being imported cannot
    // change before the answer arrives.
    m_importing = true;
    m_failure.reset();
    emit changed();
    std::optional<ImportSummary> summary;
    std::optional<QString> failure;
    try {
        const Json answer = co_await m_state.api()->importProducts(m_csv, true, m_updateExisting);
        summary = ImportSummary::fromJson(answer);
    } catch (const std::exception& error) {
        failure = QStringLiteral("Could not import the file: ") + errorText(error);
    }
    if (!self)
        co_return;
    m_importing = false;
    m_summary = std::move(summary);
    // An answer can itself be a refusal: its summary is kept, its refusal becomes the failure, and
    // m_imported stays false.
    m_failure = m_summary ? m_summary->refusal : std::move(failure);
    m_imported = m_summary && !m_summary->refusal;
    emit changed();
    if (m_imported)
        emit imported();
}

QString importedText(const ImportSummary& summary) {
    // The total is the same written() count that canImport() requires to be above zero.
    return QStringLiteral("Imported ") + countedProducts(summary.written()) + QStringLiteral(": ") +
           QString::number(summary.create) + QStringLiteral(" new, ") +
           QString::number(summary.update) + QStringLiteral(" updated.");
}

} // namespace brisklane

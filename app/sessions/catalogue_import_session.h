#pragma once

#include "models/import_summary.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;

/// One catalogue file being imported: checked against the catalogue first, and again whenever the
/// choice of what to do with products already here changes; then imported once, whole or not at
/// all. The file is kept whatever happens, so that it can be tried again; after a failed import
/// it is checked again before another try, since an import whose answer was lost may have gone
/// through.
class CatalogueImportSession : public QObject {
    Q_OBJECT
public:
    /// Checks the file at once.
    CatalogueImportSession(AppState& state, QString fileName, QByteArray csv,
                           QObject* parent = nullptr);

    /// The file's path as picked.
    const QString& fileName() const { return m_fileName; }
    /// Whether rows whose barcode is already a product's update it (else they leave it alone).
    bool updatesExisting() const { return m_updateExisting; }
    bool isChecking() const { return m_checking; }
    bool isImporting() const { return m_importing; }
    /// What the latest check said, or the import once it went through or was refused for the
    /// file's problems; none while the file is checked and after a check or import failed.
    const std::optional<ImportSummary>& summary() const { return m_summary; }
    /// Why the file could not be checked or imported.
    const std::optional<QString>& failure() const { return m_failure; }
    bool isImported() const { return m_imported; }
    /// Whether the checked file has rows to write and no problems, nothing runs and it is not
    /// imported yet.
    bool canImport() const;

public slots:
    void check();
    /// Checks the file again for the new choice; nothing once it is importing or imported.
    void setUpdatesExisting(bool updateExisting);
    /// Imports the checked file, once.
    void importFile();

signals:
    void changed();
    /// The import went through: the catalogue has changed.
    void imported();

private:
    QCoro::Task<> runCheck();
    QCoro::Task<> runImport();

    AppState& m_state;
    const QString m_fileName;
    const QByteArray m_csv;
    bool m_updateExisting = true;
    bool m_checking = false;
    bool m_importing = false;
    bool m_imported = false;
    std::optional<ImportSummary> m_summary;
    std::optional<QString> m_failure;
    /// Counts the checks started, so that only the latest one shows its answer.
    int m_checksStarted = 0;
};

/// "Imported 12 products: 10 new, 2 updated."
QString importedText(const ImportSummary& summary);

} // namespace brisklane

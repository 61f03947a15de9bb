#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;

namespace brisklane {

class AppState;
class CatalogueImportSession;
class ErrorBanner;

/// "Import from CSV" for one picked file: its name, what rows whose barcode is already a product
/// do, the check's counts and its first problems, and "Import N products". While the import runs
/// it shows a progress bar and cannot be closed; then it says what was imported, or why nothing
/// was, keeping the file for another try.
class CatalogueImportDialog : public QDialog {
    Q_OBJECT
public:
    CatalogueImportDialog(AppState& state, QString fileName, QByteArray csv,
                          QWidget* parent = nullptr);

    CatalogueImportSession* session() const { return m_session; }

    /// Stays open while the import runs: it is written whole or not at all, and says which.
    void reject() override;

private:
    void runPrimary();
    void rebuild();
    void showCounts();
    void showProblems();

    CatalogueImportSession* m_session;
    QComboBox* m_existing;
    QLabel* m_checking;
    QLabel* m_rows;
    QLabel* m_created;
    QLabel* m_updated;
    QLabel* m_skipped;
    ErrorBanner* m_problems;
    QScrollArea* m_problemsArea;
    QProgressBar* m_progress;
    ErrorBanner* m_failure;
    QLabel* m_result;
    QPushButton* m_close;
    QPushButton* m_primary;
};

/// The most problems of a file the dialog lists; "and N more" stands for the rest.
inline constexpr int shownImportProblems = 10;

} // namespace brisklane

/*
 * Shows the import of one CSV file from its check to its result. The state lives in a
 * CatalogueImportSession made by the dialog: clicks call the session, its changed signal runs
 * rebuild, and rebuild sets texts, visibility and buttons from the session again. The same primary
 * button imports a checked file or starts another check, depending on whether the session has a
 * summary.
 */
#include "screens/products/catalogue_import_dialog.h"

#include "components/busy_bar.h"
#include "components/error_banner.h"
#include "components/labelled_field.h"
#include "components/text_style.h"
#include "components/value_row.h"
#include "models/counted_text.h"
#include "sessions/catalogue_import_session.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace brisklane {

namespace {

// The width and the margin also give the width at which the problems are measured in showProblems:
// 480 - 2 * 22 = 436.
constexpr int importDialogWidth = 480;
constexpr int importDialogMargin = 22;
// Ten problems of two lines each would make the dialog taller than a small screen.
constexpr int importProblemsMaxHeight = 240;

// A count's row in the dialog's column; gives the label that shows the count, whose parent is
// the row.
QLabel* importCount(const QString& label, const QString& objectName) {
    QWidget* row = valueRow(label, QString());
    row->setObjectName(objectName);
    // The label is found by its object name. Without a match this is null, and the callers use the
    // pointer without a test, so the name must stay the one valueRow gives.
    return row->findChild<QLabel*>(QStringLiteral("rowValue"));
}

// What to do, then the first problems, one a line, and "and N more" for the rest.
QString importProblemLines(const QList<ImportProblem>& problems) {
    QStringList lines{QStringLiteral("Fix these errors in the file, then pick it again:")};
    for (qsizetype i = 0; i < problems.size() && i < shownImportProblems; ++i)
        lines << importProblemText(problems[i]);
    // With 13 problems the text ends in "and 3 more"; with exactly 10 there is no such line.
    if (problems.size() > shownImportProblems)
        lines << QStringLiteral("and ") + QString::number(problems.size() - shownImportProblems) +
                     QStringLiteral(" more");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

CatalogueImportDialog::CatalogueImportDialog(AppState& state, QString fileName, QByteArray csv,
                                             QWidget* parent)
    : QDialog(parent)
    , m_session(new CatalogueImportSession(state, std::move(fileName), std::move(csv), this))
    , m_existing(new QComboBox)
    , m_checking(styledLabel(QStringLiteral("Checking the file…"), TextStyle::muted))
    , m_rows(importCount(QStringLiteral("Rows in the file"), QStringLiteral("rowsCount")))
    , m_created(importCount(QStringLiteral("New products"), QStringLiteral("newCount")))
    , m_updated(importCount(QStringLiteral("Updated"), QStringLiteral("updatedCount")))
    , m_skipped(importCount(QStringLiteral("Left as they are"), QStringLiteral("skippedCount")))
    , m_problems(new ErrorBanner)
    , m_problemsArea(new QScrollArea)
    , m_progress(busyBar())
    , m_failure(new ErrorBanner)
    , m_result(styledLabel(QString(), TextStyle::success))
    , m_close(new QPushButton(QStringLiteral("Cancel")))
    , m_primary(new QPushButton) {
    setObjectName(QStringLiteral("catalogueImportDialog"));
    setWindowTitle(QStringLiteral("Import from CSV"));
    setModal(true);
    setFixedWidth(importDialogWidth);

    // Only the last part of the path is shown, without its folders.
    auto* fileLabel = styledLabel(QFileInfo(m_session->fileName()).fileName(), TextStyle::muted);
    fileLabel->setObjectName(QStringLiteral("importFileName"));
    fileLabel->setWordWrap(true);

    m_existing->setObjectName(QStringLiteral("existingProductsChoice"));
    m_existing->setCursor(Qt::PointingHandCursor);
    // The stored flag is what the session gets, but rebuild selects by position, 0 for updating
    // and 1 for leaving. The order of the two items has to match that.
    m_existing->addItem(QStringLiteral("Update products already here"), true);
    m_existing->addItem(QStringLiteral("Leave products already here as they are"), false);
    // activated comes only from the user's choice, not from setCurrentIndex, so rebuild can select
    // an item without calling back into the session.
    connect(m_existing, &QComboBox::activated, this, [this](int index) {
        m_session->setUpdatesExisting(m_existing->itemData(index).toBool());
    });

    m_checking->setObjectName(QStringLiteral("importChecking"));

    m_problems->setObjectName(QStringLiteral("importProblems"));
    m_problemsArea->setWidget(m_problems);
    // The banner takes the width of the area, so long lines wrap and scrolling is only ever
    // vertical.
    m_problemsArea->setWidgetResizable(true);
    m_problemsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_problemsArea->setFrameShape(QFrame::NoFrame);
    m_progress->setObjectName(QStringLiteral("importProgress"));
    m_failure->setObjectName(QStringLiteral("importFailure"));
    m_result->setObjectName(QStringLiteral("importResult"));
    m_result->setWordWrap(true);

    m_close->setObjectName(QStringLiteral("closeImportButton"));
    m_primary->setObjectName(QStringLiteral("importButton"));
    m_primary->setProperty("variant", "filled");
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed elsewhere
    // in the dialog could then set one off.
    for (QPushButton* button : {m_close, m_primary}) {
        button->setMinimumHeight(40);
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
    }
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_primary, &QPushButton::clicked, this, &CatalogueImportDialog::runPrimary);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_close, 1);
    buttons->addWidget(m_primary, 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(importDialogMargin, 20, importDialogMargin, 20);
    layout->setSpacing(10);
    layout->addWidget(styledLabel(QStringLiteral("Import from CSV"), TextStyle::heading));
    layout->addWidget(fileLabel);
    layout->addWidget(
        new LabelledField(QStringLiteral("Rows whose barcode is already a product"), m_existing));
    layout->addWidget(divider());
    layout->addWidget(m_checking);
    // The members point at the value labels; the parent is the whole row with its caption, which
    // is what has to be placed, shown and hidden.
    for (QLabel* count : {m_rows, m_created, m_updated, m_skipped})
        layout->addWidget(count->parentWidget());
    layout->addWidget(m_progress);
    layout->addWidget(m_failure);
    layout->addWidget(m_problemsArea);
    layout->addWidget(m_result);
    layout->addLayout(buttons);

    connect(m_session, &CatalogueImportSession::changed, this, &CatalogueImportDialog::rebuild);
    // Gives the widgets their first state; the primary button, for one, has no text before this.
    rebuild();
}

// Cancel, Escape and the window's close button all end up here, so this one test keeps the dialog
// open during an import.
void CatalogueImportDialog::reject() {
    if (!m_session->isImporting())
        QDialog::reject();
}

// The button imports the checked file; without one (its check or import failed) it checks again.
void CatalogueImportDialog::runPrimary() {
    // A summary with errors would take this branch too, but rebuild hides the button in that case.
    if (m_session->summary())
        m_session->importFile();
    else
        m_session->check();
}

// Sets each part from the session's present state and not from what was shown before, so it may
// run at any time. An imported session must have a summary: it is dereferenced for the result
// text.
void CatalogueImportDialog::rebuild() {
    const CatalogueImportSession& session = *m_session;
    const bool importing = session.isImporting();
    const bool imported = session.isImported();
    const auto& summary = session.summary();
    m_existing->setCurrentIndex(session.updatesExisting() ? 0 : 1);
    m_existing->setEnabled(!importing && !imported);
    m_checking->setVisible(session.isChecking());
    showCounts();
    showProblems();
    m_progress->setVisible(importing);
    m_failure->setMessage(session.failure());
    m_result->setVisible(imported);
    if (imported)
        m_result->setText(importedText(*summary));

    // A file with errors can only be fixed and picked again: nothing here would import it.
    const bool hasErrors = summary && !summary->errors.isEmpty();
    m_close->setEnabled(!importing);
    m_close->setText(imported    ? QStringLiteral("Done")
                     : hasErrors ? QStringLiteral("Close")
                                 : QStringLiteral("Cancel"));
    m_primary->setVisible(!imported && !hasErrors);
    // The order of the tests matters: the import starts from a summary, so a running import is
    // asked for before the summary is.
    if (importing)
        m_primary->setText(QStringLiteral("Importing…"));
    else if (session.isChecking())
        m_primary->setText(QStringLiteral("Checking…"));
    else if (summary)
        m_primary->setText(QStringLiteral("Import ") + countedProducts(summary->written()));
    else
        m_primary->setText(QStringLiteral("Check again"));
    // Enabled in two cases: the checked file can be imported, or there is no summary and nothing
    // is running. The second is when runPrimary checks again.
    m_primary->setEnabled(session.canImport() || (!summary && !session.isChecking() && !importing));
    // A window keeps its height when its content changes: fit it to what is shown now.
    adjustSize();
}

void CatalogueImportDialog::showCounts() {
    const auto& summary = m_session->summary();
    m_rows->parentWidget()->setVisible(summary.has_value());
    // With problems nothing would be written: counts of 0 would only mislead.
    const bool writes = summary && summary->errors.isEmpty();
    for (QLabel* count : {m_created, m_updated, m_skipped})
        count->parentWidget()->setVisible(writes);
    // The labels may keep old numbers here, but their rows were hidden above.
    if (!summary)
        return;
    m_rows->setText(QString::number(summary->rows));
    m_created->setText(QString::number(summary->create));
    m_updated->setText(QString::number(summary->update));
    m_skipped->setText(QString::number(summary->skip));
}

void CatalogueImportDialog::showProblems() {
    const auto& summary = m_session->summary();
    const bool any = summary && !summary->errors.isEmpty();
    // Comes before the height is worked out, because heightForWidth measures the message the
    // banner holds now.
    m_problems->setMessage(any ? std::optional(importProblemLines(summary->errors)) : std::nullopt);
    m_problemsArea->setVisible(any);
    // The area is as tall as the wrapped text, up to the limit: a text 90 high gets 90, one 400
    // high gets 240 and scrolls. rebuild fits the window to this height afterwards.
    if (any)
        m_problemsArea->setFixedHeight(
            std::min(importProblemsMaxHeight,
                     m_problems->heightForWidth(importDialogWidth - 2 * importDialogMargin)));
}

} // namespace brisklane

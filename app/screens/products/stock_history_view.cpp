/*
 * Shows a product's stock movements as a scrolling table, or a line of status text in its place.
 * The constructor builds both parts with the table hidden. showHistory then compares each history
 * it is given with the last one shown and, if they differ, picks which part is visible and has
 * buildRows make a fresh grid. The local helpers turn a movement into texts and cells and keep
 * nothing, so the only data held between calls is the history in m_shown.
 */
#include "screens/products/stock_history_view.h"

#include "components/elided_label.h"
#include "components/text_style.h"
#include "components/whole_number.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

namespace brisklane {

namespace {

/// About six rows show before the list scrolls.
constexpr int historyRowsHeight = 190;

// Without a note this is the actor alone; actor "Till 2" with note "Damaged" gives "Till 2 —
// Damaged".
QString movedBy(const StockMovement& movement) {
    return movement.note ? movement.actorName + QStringLiteral(" — ") + *movement.note
                         : movement.actorName;
}

QLabel* historyCell(const QString& text, const char* name) {
    auto* cell = new QLabel(text);
    cell->setObjectName(QString::fromLatin1(name));
    return cell;
}

} // namespace

StockHistoryView::StockHistoryView(QWidget* parent)
    : QWidget(parent)
    , m_status(styledLabel(QString(), TextStyle::muted))
    , m_rows(new QScrollArea) {
    setObjectName(QStringLiteral("stockHistory"));
    m_status->setObjectName(QStringLiteral("stockHistoryStatus"));
    m_status->setWordWrap(true);
    m_rows->setObjectName(QStringLiteral("stockHistoryRows"));
    m_rows->setWidgetResizable(true);
    m_rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows->setFrameShape(QFrame::NoFrame);
    m_rows->setMaximumHeight(historyRowsHeight);
    m_rows->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(styledLabel(QStringLiteral("Stock history"), TextStyle::section));
    layout->addWidget(m_status);
    layout->addWidget(m_rows);
}

void StockHistoryView::showHistory(const StockHistory& history) {
    // m_shown starts as an empty optional, which equals no history, so the first call gets through
    // even with a default history. Later equal ones leave the rows and the scroll position alone.
    if (m_shown == history)
        return;
    m_shown = history;
    // Null movements and an empty list both count as not listed; the status text chosen below is
    // seen only in that case.
    const bool listed = history.movements && !history.movements->isEmpty();
    if (history.error)
        m_status->setText(*history.error);
    else if (!history.movements)
        m_status->setText(QStringLiteral("Loading stock history…"));
    else
        m_status->setText(QStringLiteral("No stock changes yet."));
    m_status->setVisible(!listed);
    m_rows->setVisible(listed);
    if (!listed)
        return;
    QWidget* rows = buildRows(*history.movements);
    // The scroll area owns the grid from here and deletes the one it held before, so pointers to
    // earlier rows must not be kept.
    m_rows->setWidget(rows);
    // A grid 90 pixels high gives a minimum of 90; one of 400 gives 190, equal to the maximum, and
    // the rest scrolls.
    m_rows->setMinimumHeight(qMin(historyRowsHeight, rows->sizeHint().height()));
}

QWidget* StockHistoryView::buildRows(const QList<StockMovement>& movements) const {
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 12, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(4, 1);
    int column = 0;
    for (const char* heading : {"When", "What", "Change", "Stock after", "By"})
        grid->addWidget(styledLabel(QString::fromLatin1(heading), TextStyle::fieldLabel), 0,
                        column++);
    const QLocale locale;
    // Row 0 holds the headings, so the movement at index 0 lands in row 1, and the list's own
    // order is kept.
    int row = 1;
    for (const StockMovement& movement : movements) {
        auto* by = new ElidedLabel(movedBy(movement));
        by->setObjectName(QStringLiteral("movementBy"));
        by->setToolTip(by->text());
        grid->addWidget(
            historyCell(locale.toString(movement.createdAt.toLocalTime(), QLocale::ShortFormat),
                        "movementTime"),
            row, 0);
        grid->addWidget(historyCell(stockMovementKindLabel(movement.kind), "movementKind"), row, 1);
        grid->addWidget(historyCell(signedWholeNumberText(movement.change), "movementChange"), row,
                        2, Qt::AlignRight);
        grid->addWidget(historyCell(wholeNumberText(movement.stockAfter), "movementStockAfter"),
                        row, 3, Qt::AlignRight);
        grid->addWidget(by, row, 4);
        ++row;
    }
    return rows;
}

} // namespace brisklane

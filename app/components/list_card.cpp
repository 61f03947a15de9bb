/*
 * Keeps a title, a placeholder text and a nested layout of rows in one card. setRows empties that
 * layout, fills it with the new rows and dividers, and shows the placeholder only when there are
 * no rows. Added rows become children of the card, and the next setRows call schedules their
 * deletion.
 */
#include "components/list_card.h"

#include "components/text_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

ListCard::ListCard(const QString& emptyText, QWidget* parent)
    : QFrame(parent)
    , m_title(styledLabel(QString(), TextStyle::heading))
    , m_rowLayout(new QVBoxLayout)
    , m_empty(styledLabel(emptyText, TextStyle::muted)) {
    setProperty("card", true);
    m_title->setObjectName(QStringLiteral("listTitle"));
    m_title->setWordWrap(true);
    m_title->setContentsMargins(18, 12, 18, 6);
    m_title->hide();
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setContentsMargins(20, 28, 20, 28);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_empty);
    layout->addLayout(m_rowLayout);
}

// The rows must be new widgets: one already in the card is scheduled for deletion by the first
// loop and would vanish after being added again.
void ListCard::setRows(const QList<QWidget*>& rows) {
    while (QLayoutItem* item = m_rowLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once, because the widget lives on until the deferred deletion and would
            // otherwise still be drawn.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (QWidget* row : rows) {
        // Three rows give row, divider, row, divider, row.
        if (m_rowLayout->count() > 0)
            m_rowLayout->addWidget(divider());
        m_rowLayout->addWidget(row);
    }
    m_empty->setVisible(rows.isEmpty());
}

void ListCard::setTitle(const QString& title) {
    m_title->setText(title);
    m_title->setVisible(!title.isEmpty());
}

} // namespace brisklane

/*
 * Shows configured printers as rows in a card, with an empty notice above and a test message
 * below. Every showPrinters() call discards the old rows and builds new ones, so pointers to
 * earlier rows must not be kept. Each row's clicks are passed on as signals that carry the row's
 * printer; the list itself changes nothing.
 */
#include "screens/printers/printer_list.h"

#include "components/text_style.h"
#include "screens/printers/printer_row.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

PrinterList::PrinterList(QWidget* parent)
    : QFrame(parent)
    , m_rowLayout(new QVBoxLayout)
    , m_empty(styledLabel(QStringLiteral("No printers configured yet."), TextStyle::muted))
    , m_testMessage(new QLabel) {
    setObjectName(QStringLiteral("printerList"));
    setProperty("card", true);

    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    m_empty->setObjectName(QStringLiteral("noPrintersLabel"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setContentsMargins(20, 28, 20, 28);
    m_testMessage->setObjectName(QStringLiteral("testMessage"));
    m_testMessage->setWordWrap(true);
    m_testMessage->setContentsMargins(18, 12, 18, 14);
    // Hidden until showTestMessage() is given a text.
    m_testMessage->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(0);
    layout->addWidget(m_empty);
    layout->addLayout(m_rowLayout);
    layout->addWidget(m_testMessage);
}

void PrinterList::showPrinters(const QList<PrinterConfig>& printers) {
    // takeAt() hands over the layout item but not its widget, so both have to be disposed of.
    // Dividers sit in the same layout and go the same way.
    while (QLayoutItem* item = m_rowLayout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // deleteLater() acts only once control is back in the event loop, so the old row is
            // hidden now. Deleting it directly would be wrong if this call came from that row's
            // own click signal.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_rows.clear();
    for (const PrinterConfig& printer : printers) {
        // Dividers go between rows only: three printers give two.
        if (!m_rows.isEmpty())
            m_rowLayout->addWidget(divider());
        auto* row = new PrinterRow(printer);
        // Each handler keeps its own copy of the printer, because the reference into the caller's
        // list may not outlive this call.
        connect(row, &PrinterRow::makeDefaultClicked, this,
                [this, printer] { emit makeDefaultClicked(printer); });
        connect(row, &PrinterRow::testClicked, this,
                [this, printer] { emit testClicked(printer); });
        connect(row, &PrinterRow::removeClicked, this,
                [this, printer] { emit removeClicked(printer); });
        m_rowLayout->addWidget(row);
        m_rows.append(row);
    }
    m_empty->setVisible(printers.isEmpty());
}

void PrinterList::showTestMessage(const std::optional<QString>& message) {
    m_testMessage->setText(message.value_or(QString()));
    // Visibility follows whether a message is present, not whether it has text; no message hides
    // the label and frees its space.
    m_testMessage->setVisible(message.has_value());
}

} // namespace brisklane

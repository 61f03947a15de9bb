/*
 * Shows the result of a scan that somebody else runs: showScan puts the given state on screen, and
 * clicks go out as the signals scanClicked and printerPicked. On the way showScan calls showChips,
 * which keeps m_chips in the order of the detected list and makes new chips only when that list
 * differs. The box is painted by hand in the theme's colours.
 */
#include "screens/printers/printer_scan_box.h"

#include "components/busy_bar.h"
#include "components/flow_layout.h"
#include "components/icon_label.h"
#include "components/text_style.h"
#include "screens/printers/printer_chip.h"
#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace brisklane {

namespace {

constexpr int chipGap = 8;

// Compares pairwise and in order, so the same printers in another order count as a change, as does
// a different number of them. Two empty lists are equal.
bool sameEntries(const QList<PrinterChip*>& chips, const std::vector<SystemPrinter>& detected) {
    return std::ranges::equal(chips, detected, [](const PrinterChip* chip, const SystemPrinter& p) {
        return chip->printer().identifier == p.identifier &&
               chip->printer().displayName == p.displayName;
    });
}

} // namespace

// Members are initialised in the order the header declares them. The layout is built on
// m_chipArea, so m_chipArea has to stay declared before m_chipLayout.
PrinterScanBox::PrinterScanBox(QWidget* parent)
    : QFrame(parent)
    , m_scan(new QPushButton(themedIcon(QStringLiteral("sync"), &AppTokens::text),
                             QStringLiteral("Scan again")))
    , m_progress(busyBar())
    , m_chipArea(new QWidget)
    , m_chipLayout(new FlowLayout(chipGap, chipGap, m_chipArea))
    , m_message(styledLabel(QString(), TextStyle::muted)) {
    setObjectName(QStringLiteral("printerScanBox"));

    auto* title = new QLabel(QStringLiteral("Connected printers on this PC"));
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_scan->setObjectName(QStringLiteral("scanButton"));
    m_scan->setCursor(Qt::PointingHandCursor);
    connect(m_scan, &QPushButton::clicked, this, &PrinterScanBox::scanClicked);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    header->addWidget(new IconLabel(QStringLiteral("usb"), &AppTokens::accent, 20));
    header->addWidget(title, 1);
    header->addWidget(m_scan);

    m_progress->setObjectName(QStringLiteral("scanProgress"));
    m_chipArea->setObjectName(QStringLiteral("detectedPrinters"));
    m_message->setObjectName(QStringLiteral("scanMessage"));
    m_message->setWordWrap(true);
    auto* caption = styledLabel(
        QStringLiteral("Detects any printer the operating system already knows about — including "
                       "a USB thermal printer like the Xprinter 58mm once its driver is "
                       "installed."),
        TextStyle::faint);
    caption->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addLayout(header);
    layout->addWidget(m_progress);
    layout->addWidget(m_chipArea);
    layout->addWidget(m_message);
    layout->addWidget(caption);
}

void PrinterScanBox::showScan(const std::vector<SystemPrinter>& detected, bool scanning,
                              const std::optional<QString>& message, const QString& chosenAddress) {
    m_scan->setText(scanning ? QStringLiteral("Scanning…") : QStringLiteral("Scan again"));
    m_scan->setEnabled(!scanning);
    m_progress->setVisible(scanning);
    // Has to come before the loop, so that new chips get their mark too. Kept chips are marked
    // again on each call: a change of chosenAddress alone moves the mark without making new chips.
    showChips(detected);
    for (PrinterChip* chip : m_chips)
        chip->setChosen(chip->printer().identifier == chosenAddress);
    // Hidden when there are no chips as well, so that the column leaves no gap for an empty area.
    m_chipArea->setVisible(!scanning && !m_chips.isEmpty());
    m_message->setText(message.value_or(QString()));
    m_message->setVisible(!scanning && message.has_value());
}

// Chips are replaced only when the list changes: a picked chip stays the same widget.
void PrinterScanBox::showChips(const std::vector<SystemPrinter>& detected) {
    if (sameEntries(m_chips, detected))
        return;
    // A chip's own click may still be running when the list changes, so the chip is deleted later,
    // from the event loop. Until then it still exists, hence it is hidden and taken out of the
    // layout now.
    for (PrinterChip* chip : std::as_const(m_chips)) {
        m_chipLayout->removeWidget(chip);
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    for (const SystemPrinter& printer : detected) {
        auto* chip = new PrinterChip(printer);
        chip->setObjectName(QStringLiteral("printerChip"));
        // The printer is read from the chip at the time of the click. The chip is also the sender,
        // so the connection ends with it and the captured pointer is not used after that.
        connect(chip, &PrinterChip::clicked, this,
                [this, chip] { emit printerPicked(chip->printer()); });
        m_chipLayout->addWidget(chip);
        m_chips.append(chip);
    }
}

void PrinterScanBox::paintEvent(QPaintEvent*) {
    // Read at each paint, so a repaint is enough to show a new theme.
    const AppTokens t = tokensOf();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor edge = t.accent;
    edge.setAlphaF(0.25f);
    p.setPen(QPen(edge, 1));
    p.setBrush(t.accentSoft);
    // A pen one pixel wide is centred on its path. Half a pixel inwards puts the line on whole
    // pixels inside the box: at a width of 200 the sides run at 0.5 and 199.5 and cover 0 to 1 and
    // 199 to 200.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace brisklane

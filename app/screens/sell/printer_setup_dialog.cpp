/*
 * Lists the given printers as tappable rows and records the one picked. The constructor stacks a
 * title, an explanation and one row() per printer, or a connection hint when the vector is empty.
 * Tapping a row fills m_chosen and then accepts; "Not now" rejects and leaves it empty. Saving the
 * choice is up to the caller, as the dialog keeps it just in that member.
 */
#include "screens/sell/printer_setup_dialog.h"

#include "components/elided_label.h"
#include "components/icon_label.h"
#include "components/text_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int printerSetupDialogWidth = 340;

// Word wrap lets long text fit the dialog's fixed width by growing downwards. The name becomes the
// object name and is read as Latin-1, so keep it to plain ASCII.
QLabel* paragraph(const QString& text, const char* style, const char* name) {
    QLabel* label = styledLabel(text, style);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(const std::vector<SystemPrinter>& found, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("printerSetupDialog"));
    setWindowTitle(QStringLiteral("No receipt printer set up yet"));
    setFixedWidth(printerSetupDialogWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(10);
    layout->addWidget(paragraph(QStringLiteral("No receipt printer set up yet"), TextStyle::heading,
                                "printerSetupTitle"));
    layout->addWidget(paragraph(QStringLiteral("Pick the printer connected to this PC to print "
                                               "receipts automatically from now on."),
                                TextStyle::muted, "printerSetupText"));
    if (found.empty())
        layout->addWidget(paragraph(
            QStringLiteral("No printers found on this PC yet. Connect the Xprinter (or other USB "
                           "printer), install its driver, then try again from Printers & drawer."),
            TextStyle::muted, "printerSetupHint"));
    for (const SystemPrinter& printer : found)
        layout->addWidget(row(printer));

    auto* notNow = new QPushButton(QStringLiteral("Not now"));
    notNow->setObjectName(QStringLiteral("notNowButton"));
    notNow->setAutoDefault(false);
    notNow->setCursor(Qt::PointingHandCursor);
    connect(notNow, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(notNow);
    layout->addSpacing(6);
    layout->addLayout(buttons);
}

QWidget* PrinterSetupDialog::row(const SystemPrinter& printer) {
    // The whole row is a button, so it can be tapped and reached by keyboard alike.
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("systemPrinterRow"));
    // Keeps Enter from choosing a printer by default, since a push button in a dialog is
    // auto-default otherwise.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    // The printer is copied into the handler because the vector belongs to the caller and may be
    // gone by the time of the tap. m_chosen is set before accept(), so it is ready when the dialog
    // reports that it has finished.
    connect(button, &QPushButton::clicked, this, [this, printer] {
        m_chosen = printer;
        accept();
    });
    auto* name = new ElidedLabel(printer.displayName);
    name->setObjectName(QStringLiteral("systemPrinterName"));
    auto* line = new QHBoxLayout(button);
    line->setContentsMargins(12, 8, 12, 8);
    line->setSpacing(10);
    line->addWidget(new IconLabel(QStringLiteral("printer"), &AppTokens::textMuted, 18));
    line->addWidget(name, 1);
    // A button sizes itself by its own text, which a row has none of.
    button->setMinimumHeight(line->sizeHint().height());
    return button;
}

} // namespace brisklane

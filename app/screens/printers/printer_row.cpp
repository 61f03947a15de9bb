/*
 * Builds one row of the printer list, wholly in its constructor: the printer's isDefault flag and
 * type decide which badges and buttons it gets. The row keeps no copy of the PrinterConfig and has
 * no way to update itself, so a changed printer needs a new row. Clicks leave as signals without
 * arguments, so the receiver has to know which printer the row was made for.
 */
#include "screens/printers/printer_row.h"

#include "components/app_badge.h"
#include "components/elided_label.h"
#include "components/row_button.h"
#include "components/text_style.h"
#include "models/printer_form.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

// The theme's danger colour, taken when the row is made: the list is made again on every
// change of theme.
QString dangerStyle() {
    const AppTokens t = tokensOf();
    QColor edge = t.danger;
    // The see-through edge survives only because the colours are written as HexArgb; the plain
    // name() would drop the alpha.
    edge.setAlphaF(0.45f);
    return QStringLiteral("QPushButton { padding: 6px 12px; color: %1; border-color: %2; }"
                          "QPushButton:hover { background: %3; }")
        .arg(t.danger.name(QColor::HexArgb), edge.name(QColor::HexArgb),
             t.dangerSoft.name(QColor::HexArgb));
}

} // namespace

// Host "till" with port 9100 gives "till:9100"; without a port the colon stays, as "till:".
QString printerLocation(const PrinterConfig& printer) {
    if (printer.type == PrinterType::network)
        return printer.host.value_or(QString()) + QStringLiteral(":") +
               (printer.port ? QString::number(*printer.port) : QString());
    return printer.address.value_or(QString());
}

PrinterRow::PrinterRow(const PrinterConfig& printer, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("printerRow"));

    auto* name = new ElidedLabel(printer.name);
    name->setObjectName(QStringLiteral("printerName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    // Its whole width when there is room, shortened with an ellipsis when there is not.
    name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    nameLine->addWidget(name, 0);
    if (printer.isDefault) {
        auto* badge = new AppBadge(QStringLiteral("Default"), BadgeTone::accent);
        badge->setObjectName(QStringLiteral("defaultBadge"));
        nameLine->addWidget(badge);
    }
    // Takes the spare width, so the badge stays right beside the name instead of drifting to the
    // right edge.
    nameLine->addStretch(1);
    auto* location = new ElidedLabel(printerLocation(printer));
    location->setObjectName(QStringLiteral("printerLocation"));
    location->setProperty("textStyle", TextStyle::muted);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    texts->addLayout(nameLine);
    texts->addWidget(location);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(8);
    // The only stretch in the row: the texts take the spare width, which pushes the type and the
    // buttons to the right.
    row->addLayout(texts, 1);
    auto* type = new AppBadge(printer.type, BadgeTone::neutral);
    type->setObjectName(QStringLiteral("printerType"));
    row->addWidget(type);
    row->addSpacing(6);
    if (!printer.isDefault) {
        auto* makeDefault =
            rowButton(QStringLiteral("Make default"), QStringLiteral("makeDefaultButton"));
        connect(makeDefault, &QPushButton::clicked, this, &PrinterRow::makeDefaultClicked);
        row->addWidget(makeDefault);
    }
    if (printer.type != PrinterType::bluetooth) {
        auto* test = rowButton(QStringLiteral("Test print"), QStringLiteral("testPrintButton"));
        connect(test, &QPushButton::clicked, this, &PrinterRow::testClicked);
        row->addWidget(test);
    }
    auto* remove = rowButton(QStringLiteral("Remove"), QStringLiteral("removePrinterButton"));
    // The colours are fixed in the text of the style sheet here, so this button does not follow a
    // later change of theme.
    remove->setStyleSheet(dangerStyle());
    connect(remove, &QPushButton::clicked, this, &PrinterRow::removeClicked);
    row->addWidget(remove);
}

} // namespace brisklane

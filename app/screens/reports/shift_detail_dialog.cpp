/*
 * Builds the popup card with one shift's figures, entirely in the constructor and without keeping
 * the shift. Rows run from who and when, through the takings and cash movements, to the cash
 * count. Values that a shift may lack are optional, and their rows are left out instead of being
 * shown blank.
 */
#include "screens/reports/shift_detail_dialog.h"

#include "components/cash_difference.h"
#include "components/money.h"
#include "components/popup_card.h"
#include "components/text_style.h"
#include "components/value_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int shiftDetailDialogWidth = 380;

// Converts to the computer's time zone before formatting, so a moment stored as UTC 12:00 reads
// 13:00 on a machine one hour ahead. The format follows the application's default locale.
QString momentText(const QDateTime& moment) {
    return QLocale().toString(moment.toLocalTime(), QLocale::ShortFormat);
}

} // namespace

ShiftDetailDialog::ShiftDetailDialog(const Shift& shift, const QString& currencySymbol,
                                     QWidget* parent)
    : QDialog(parent, Qt::Popup) {
    setObjectName(QStringLiteral("shiftDetailDialog"));
    setWindowTitle(QStringLiteral("Shift detail"));
    setFixedWidth(shiftDetailDialogWidth);
    // Refers to the constructor's parameter, so it must not be kept for use after construction.
    const auto amount = [&currencySymbol](double value) { return money(value, currencySymbol); };

    auto* layout = new QVBoxLayout;
    layout->setSpacing(6);
    layout->addWidget(styledLabel(QStringLiteral("Shift detail"), TextStyle::heading));
    layout->addWidget(styledLabel(QStringLiteral("Till ") + shift.terminalId, TextStyle::muted));
    layout->addSpacing(6);
    layout->addWidget(valueRow(QStringLiteral("Opened by"), shift.openedByName));
    layout->addWidget(valueRow(QStringLiteral("Opened"), momentText(shift.openedAt)));
    if (shift.closedAt)
        layout->addWidget(valueRow(QStringLiteral("Closed"), momentText(*shift.closedAt)));
    // Shown when the closing name differs from the opening one: a shift that "Ada" both opened and
    // closed has just "Opened by".
    if (shift.closedByName && *shift.closedByName != shift.openedByName)
        layout->addWidget(valueRow(QStringLiteral("Closed by"), *shift.closedByName));
    layout->addWidget(divider());
    layout->addWidget(valueRow(QStringLiteral("Opening float"), amount(shift.openingFloat)));
    layout->addWidget(valueRow(QStringLiteral("Sales (") + QString::number(shift.salesCount) +
                                   QStringLiteral(")"),
                               amount(shift.salesTotal)));
    // The two leading spaces indent each payment method under the sales total it is part of. The
    // order is that of `totals`.
    for (const auto& [method, total] : shift.totals)
        layout->addWidget(valueRow(QStringLiteral("  ") + method, amount(total)));
    layout->addWidget(valueRow(QStringLiteral("Refunds"), amount(shift.refundTotal)));
    layout->addWidget(valueRow(QStringLiteral("Voided sales"), QString::number(shift.voidCount)));
    layout->addWidget(valueRow(QStringLiteral("Cash in"), amount(shift.cashIn)));
    layout->addWidget(valueRow(QStringLiteral("Cash out"), amount(shift.cashOut)));
    layout->addWidget(divider());
    // Expected cash, counted cash and difference are tested separately, so any of them can appear
    // without the others. The difference is taken from the shift and not worked out from the two
    // amounts here.
    if (shift.expectedCash)
        layout->addWidget(valueRow(QStringLiteral("Expected cash"), amount(*shift.expectedCash)));
    if (shift.countedCash)
        layout->addWidget(valueRow(QStringLiteral("Counted cash"), amount(*shift.countedCash)));
    // showCashDifference fills a label it is given, whereas valueRow takes finished text, so this
    // row is put together by hand. The stretch on the caption pushes the amount to the right edge.
    if (shift.difference) {
        auto* difference = new QLabel;
        difference->setObjectName(QStringLiteral("shiftDetailDifference"));
        showCashDifference(difference, *shift.difference, currencySymbol);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("Difference")), 1);
        row->addWidget(difference);
        layout->addLayout(row);
    }
    if (shift.note)
        layout->addWidget(valueRow(QStringLiteral("Note"), *shift.note));
    layout->addSpacing(10);

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeShiftDetailButton"));
    close->setMinimumHeight(40);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);

    setPopupCard(this, layout);
}

} // namespace brisklane

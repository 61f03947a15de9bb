/*
 * Builds a popup from one sale, entirely in the constructor. Rows are added from top to bottom
 * into one layout, which is handed to the popup card at the end. The dialog keeps no reference to
 * the sale and has no way to update, so another sale needs another dialog.
 */
#include "screens/reports/sale_detail_dialog.h"

#include "components/icon_label.h"
#include "components/money.h"
#include "components/popup_card.h"
#include "components/text_style.h"
#include "components/value_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int saleDetailDialogWidth = 360;

} // namespace

// A name "Sam" with code "S4" gives "Sam (S4)"; without a code the name stands alone.
QString cashierLine(const SaleRecord& sale) {
    return sale.cashierStaffCode ? sale.cashierName + QStringLiteral(" (") +
                                       *sale.cashierStaffCode + QStringLiteral(")")
                                 : sale.cashierName;
}

SaleDetailDialog::SaleDetailDialog(const SaleRecord& sale, const QString& currencySymbol,
                                   QWidget* parent)
    : QDialog(parent, Qt::Popup) {
    setObjectName(QStringLiteral("saleDetailDialog"));
    setWindowTitle(QStringLiteral("Sale detail"));
    setFixedWidth(saleDetailDialogWidth);
    // Captures the symbol by reference, which holds because the lambda is used within this
    // constructor and not stored.
    const auto amount = [&currencySymbol](double value) { return money(value, currencySymbol); };

    auto* title = styledLabel(QStringLiteral("Sale detail"), TextStyle::heading);
    title->setObjectName(QStringLiteral("saleDetailTitle"));
    auto* time = styledLabel(sale.createdAt, TextStyle::muted);
    time->setObjectName(QStringLiteral("saleDetailTime"));

    auto* cashier = new QLabel(cashierLine(sale));
    cashier->setObjectName(QStringLiteral("saleDetailCashier"));
    cashier->setWordWrap(true);
    auto* cashierRow = new QHBoxLayout;
    cashierRow->setSpacing(8);
    cashierRow->addWidget(new IconLabel(QStringLiteral("person"), &AppTokens::textMuted, 16));
    cashierRow->addWidget(cashier, 1);

    auto* layout = new QVBoxLayout;
    layout->setSpacing(6);
    layout->addWidget(title);
    layout->addWidget(time);
    layout->addSpacing(6);
    layout->addLayout(cashierRow);
    layout->addSpacing(4);
    layout->addWidget(divider());
    // One row per item, in the sale's own order: quantity "2" of "Tea" reads "2 × Tea", with the
    // line total beside it. A sale without items leaves the two dividers next to each other.
    for (const SaleLine& line : sale.items)
        layout->addWidget(
            valueRow(line.quantity + QStringLiteral(" × ") + line.name, amount(line.lineTotal)));
    layout->addWidget(divider());
    // The amounts are those recorded with the sale; nothing is added up here, and the discount is
    // shown with the sign it was stored with.
    layout->addWidget(valueRow(QStringLiteral("Subtotal"), amount(sale.subtotal)));
    layout->addWidget(valueRow(QStringLiteral("Discount"), amount(sale.discountAmount)));
    layout->addWidget(valueRow(QStringLiteral("Tax"), amount(sale.taxAmount)));
    layout->addWidget(valueRow(QStringLiteral("Total"), amount(sale.total), TextStyle::heading));
    layout->addWidget(valueRow(QStringLiteral("Payment"), sale.paymentMethod));
    if (sale.prescriptionRef)
        layout->addWidget(valueRow(QStringLiteral("Prescription ref"), *sale.prescriptionRef));
    layout->addSpacing(10);

    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("closeSaleDetailButton"));
    close->setMinimumHeight(40);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);

    // The layout was made without a parent, so this comes last, when it holds every row and the
    // button.
    setPopupCard(this, layout);
}

} // namespace brisklane

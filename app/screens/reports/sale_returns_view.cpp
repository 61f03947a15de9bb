/*
 * Builds the block of returns that the sale detail places under a sale's amounts. The constructor
 * makes all the rows in one pass and keeps neither the list nor the symbol, so a changed sale
 * needs a new view.
 */
#include "screens/reports/sale_returns_view.h"

#include "components/money.h"
#include "components/text_style.h"
#include "components/value_row.h"
#include "screens/reports/sale_detail_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

SaleReturnsView::SaleReturnsView(const QList<SaleReturn>& returns, const QString& currencySymbol,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("saleReturns"));
    const auto amount = [&currencySymbol](double value) { return money(value, currencySymbol); };

    auto* layout = new QVBoxLayout(this);
    // No side margins, so that these rows line up with the rows of the layout this view is put in.
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(divider());
    layout->addWidget(styledLabel(QStringLiteral("Returns"), TextStyle::section));
    // Follows the list's own order without sorting. Object names repeat for each return, so a
    // search for "returnTime" can find several labels.
    for (const SaleReturn& saleReturn : returns) {
        auto* time = styledLabel(saleReturn.createdAt, TextStyle::muted);
        time->setObjectName(QStringLiteral("returnTime"));
        layout->addWidget(time);
        for (const ReturnedItem& item : saleReturn.items)
            layout->addWidget(
                valueRow(item.quantity + QStringLiteral(" × ") + item.name, amount(item.refund)));
        layout->addWidget(valueRow(QStringLiteral("Refund"),
                                   amount(saleReturn.refundTotal) + QStringLiteral(" · ") +
                                       saleReturn.refundMethod,
                                   TextStyle::heading));
        const QString reason = returnReasonLabel(saleReturn.reason);
        // A reason labelled "Damaged" with the note "box torn" reads "Damaged: box torn"; without
        // a note the label stands alone.
        layout->addWidget(
            valueRow(QStringLiteral("Reason"),
                     saleReturn.note ? reason + QStringLiteral(": ") + *saleReturn.note : reason));
        layout->addWidget(
            valueRow(QStringLiteral("Taken by"),
                     cashierLine(saleReturn.cashierName, saleReturn.cashierStaffCode)));
    }
}

} // namespace brisklane

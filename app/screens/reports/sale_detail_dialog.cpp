/*
 * Builds the popup card for one recorded sale, entirely in the constructor, from a record that is
 * read there and not kept. The foot of the card depends on the reprint session: without one there
 * is just "Close", with one the dialog can also offer a return and another copy of the receipt. A
 * return is passed on as a signal, while a copy is asked of the session directly, and the
 * session's changes come back through showReprint.
 */
#include "screens/reports/sale_detail_dialog.h"

#include "components/icon_label.h"
#include "components/money.h"
#include "components/popup_card.h"
#include "components/text_style.h"
#include "components/value_row.h"
#include "screens/reports/sale_returns_view.h"
#include "sessions/reprint_session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisklane {

namespace {

constexpr int saleDetailDialogWidth = 360;

QPushButton* fullWidthButton(const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

// The name "Ada Obi" with the code "C12" gives "Ada Obi (C12)". The sale's returns use this
// overload too, so cashiers read the same in both places.
QString cashierLine(const QString& name, const std::optional<QString>& staffCode) {
    return staffCode ? name + QStringLiteral(" (") + *staffCode + QStringLiteral(")") : name;
}

QString cashierLine(const SaleRecord& sale) {
    return cashierLine(sale.cashierName, sale.cashierStaffCode);
}

SaleDetailDialog::SaleDetailDialog(const SaleRecord& sale, const QString& currencySymbol,
                                   ReprintSession* reprint, QWidget* parent)
    : QDialog(parent, Qt::Popup)
    , m_reprint(reprint) {
    setObjectName(QStringLiteral("saleDetailDialog"));
    setWindowTitle(QStringLiteral("Sale detail"));
    setFixedWidth(saleDetailDialogWidth);
    // Holds the symbol by reference, which is fine for calls made during construction; a slot that
    // runs later would need its own copy.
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
    // The quantity is already text and is shown as recorded, so a line of "2" reads "2 × " and the
    // name, against the line's total rather than its unit price.
    for (const SaleLine& line : sale.items)
        layout->addWidget(
            valueRow(line.quantity + QStringLiteral(" × ") + line.name, amount(line.lineTotal)));
    layout->addWidget(divider());
    layout->addWidget(valueRow(QStringLiteral("Subtotal"), amount(sale.subtotal)));
    layout->addWidget(valueRow(QStringLiteral("Discount"), amount(sale.discountAmount)));
    layout->addWidget(valueRow(QStringLiteral("Tax"), amount(sale.taxAmount)));
    layout->addWidget(valueRow(QStringLiteral("Total"), amount(sale.total), TextStyle::heading));
    layout->addWidget(valueRow(QStringLiteral("Payment"), sale.paymentMethod));
    if (sale.prescriptionRef)
        layout->addWidget(valueRow(QStringLiteral("Prescription ref"), *sale.prescriptionRef));
    if (!sale.returns.isEmpty())
        layout->addWidget(new SaleReturnsView(sale.returns, currencySymbol));
    layout->addSpacing(10);

    if (m_reprint) {
        // Decided once from the record passed in: a return recorded while the dialog is open does
        // not remove the button.
        if (!sale.isVoided() && !sale.isFullyReturned()) {
            QPushButton* giveBack = fullWidthButton(QStringLiteral("Return items"),
                                                    QStringLiteral("returnItemsButton"));
            connect(giveBack, &QPushButton::clicked, this, &SaleDetailDialog::returnRequested);
            layout->addWidget(giveBack);
        }
        m_printAgain = fullWidthButton(QStringLiteral("Print receipt again"),
                                       QStringLiteral("printAgainButton"));
        m_reprintStatus = styledLabel(QString(), TextStyle::muted);
        m_reprintStatus->setObjectName(QStringLiteral("reprintStatus"));
        m_reprintStatus->setWordWrap(true);
        connect(m_printAgain, &QPushButton::clicked, m_reprint, &ReprintSession::printAgain);
        // With the dialog as receiver, Qt drops this connection when the dialog is destroyed, so a
        // session that lives longer does not call into it.
        connect(m_reprint, &ReprintSession::changed, this, &SaleDetailDialog::showReprint);
        layout->addWidget(m_printAgain);
        layout->addWidget(m_reprintStatus);
        // The session may already hold a print when the dialog opens, so its state is shown now
        // instead of at the next change.
        showReprint();
    }

    QPushButton* close =
        fullWidthButton(QStringLiteral("Close"), QStringLiteral("closeSaleDetailButton"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close);

    setPopupCard(this, layout);
}

// Needs the session, the button and the status label, which exist together or not at all; hence it
// is called and connected inside the constructor's reprint branch. The button is off while a print
// runs, and the status line stays hidden until there is a print to tell of.
void SaleDetailDialog::showReprint() {
    const auto& print = m_reprint->print();
    m_printAgain->setEnabled(!m_reprint->isPrinting());
    m_reprintStatus->setVisible(print.has_value());
    if (print)
        m_reprintStatus->setText(print->text(ReceiptPrint::Job::receiptCopy));
}

} // namespace brisklane

/*
 * Draws a ledger as a column of rows that is thrown away and built anew on each call. The
 * constructor prepares an empty column; showPayments() clears it, then adds one row per payment or
 * a single placeholder label. The payments are not kept here, so a caller passes the whole list
 * again after a change.
 */
#include "screens/staff/payment_history.h"

#include "components/app_badge.h"
#include "components/elided_label.h"
#include "components/text_style.h"
#include "components/whole_number.h"
#include "models/payment_entry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

namespace {

QWidget* paymentLine(const StaffPayment& payment, const QString& symbol) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("paymentLine"));
    // Repayments reduce what is owed; every other kind is shown alike.
    auto* type = new AppBadge(paymentTypeLabel(payment.type),
                              payment.type == QStringLiteral("REPAYMENT") ? BadgeTone::success
                                                                          : BadgeTone::neutral);
    type->setObjectName(QStringLiteral("paymentType"));
    // A payment without a note still gets this label, empty: its stretch in the row pushes the
    // amount to the right edge.
    auto* note = new ElidedLabel(payment.note.value_or(QString()));
    note->setObjectName(QStringLiteral("paymentNote"));
    auto* amount = new QLabel(symbol + wholeNumberText(payment.amount));
    amount->setObjectName(QStringLiteral("paymentAmount"));
    amount->setStyleSheet(QStringLiteral("font-weight: 700;"));

    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    row->addWidget(type);
    row->addWidget(note, 1);
    row->addWidget(amount);
    return line;
}

} // namespace

PaymentHistory::PaymentHistory(QWidget* parent)
    : QWidget(parent)
    , m_lines(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("paymentHistory"));
    m_lines->setContentsMargins(0, 0, 0, 0);
    m_lines->setSpacing(0);
}

void PaymentHistory::showPayments(const QList<StaffPayment>& payments, const QString& symbol) {
    // takeAt() gives up the layout item but leaves its widget a child of this one, so both are
    // deleted; it returns null once the column is empty, which ends the loop.
    while (QLayoutItem* item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (payments.isEmpty()) {
        auto* empty = styledLabel(QStringLiteral("No payment history yet."), TextStyle::muted);
        empty->setObjectName(QStringLiteral("noPaymentsLabel"));
        m_lines->addWidget(empty);
        return;
    }
    for (const StaffPayment& payment : payments)
        m_lines->addWidget(paymentLine(payment, symbol));
}

} // namespace brisklane

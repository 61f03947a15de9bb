#pragma once

#include "models/staff_payment.h"

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace brisklane {

/// A staff member's payroll entries in the service's order, one line each: the type badge, the
/// note, the amount in whole units; "No payment history yet." when there are none.
class PaymentHistory : public QWidget {
    Q_OBJECT
public:
    explicit PaymentHistory(QWidget* parent = nullptr);

    void showPayments(const QList<StaffPayment>& payments, const QString& symbol);

private:
    QVBoxLayout* m_lines;
};

} // namespace brisklane

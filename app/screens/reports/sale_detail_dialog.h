#pragma once

#include "models/sale_record.h"

#include <QDialog>

namespace brisklane {

/// The cashier's name, with " (" + staff code + ")" when the cashier has one.
QString cashierLine(const SaleRecord& sale);

/// The full breakdown of one recorded sale: time, cashier, lines, amounts, payment method and
/// any prescription reference, with a "Close" button. A click outside closes it too.
class SaleDetailDialog : public QDialog {
    Q_OBJECT
public:
    SaleDetailDialog(const SaleRecord& sale, const QString& currencySymbol,
                     QWidget* parent = nullptr);
};

} // namespace brisklane

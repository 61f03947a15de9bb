#pragma once

#include "models/sale_record.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace brisklane {

class ReprintSession;

/// The name, with " (" + staff code + ")" when there is one.
QString cashierLine(const QString& name, const std::optional<QString>& staffCode);
QString cashierLine(const SaleRecord& sale);

/// The full breakdown of one recorded sale: time, cashier, lines, amounts, payment method, any
/// prescription reference and its returns, with a "Close" button. A click outside closes it too.
/// Given `reprint` (for a user who may change sales), it offers "Print receipt again" with what
/// became of the copy and, while units of a sale that is not voided are still out, "Return
/// items".
class SaleDetailDialog : public QDialog {
    Q_OBJECT
public:
    SaleDetailDialog(const SaleRecord& sale, const QString& currencySymbol,
                     ReprintSession* reprint = nullptr, QWidget* parent = nullptr);

signals:
    /// "Return items" was clicked.
    void returnRequested();

private:
    void showReprint();

    ReprintSession* m_reprint;
    QPushButton* m_printAgain = nullptr;
    QLabel* m_reprintStatus = nullptr;
};

} // namespace brisklane

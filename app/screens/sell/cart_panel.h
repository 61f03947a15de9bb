#pragma once

#include <QFrame>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace brisklane {

class ElidedLabel;
class ErrorBanner;
class SaleCart;

/// The cart beside the product grid: its lines, the amounts previewed at the business tax rate,
/// the cashier's inputs and the Hold and Charge buttons. Edits made here go straight into the
/// cart; the panel re-reads the cart on refresh().
class CartPanel : public QFrame {
    Q_OBJECT
public:
    explicit CartPanel(SaleCart& cart, QWidget* parent = nullptr);
    ~CartPanel() override;

    void setContext(const QString& currencySymbol, double taxRate);
    void setHeldCount(int count);
    /// While a sale is being created: Charge reads "Processing…" and both buttons are disabled.
    void setBusy(bool busy);
    void setError(const std::optional<QString>& error);
    /// Re-reads the cart: lines, inputs, payment choices and the title.
    void refresh();

signals:
    /// The cashier changed a line or an input here; the cart already holds the change.
    void cartEdited();
    void chargeClicked();
    void holdClicked();
    void heldSalesClicked();

private:
    struct LineRow {
        QString productId;
        QWidget* row;
        ElidedLabel* name;
        QLabel* unitPrice;
        QLineEdit* quantity;
        QLabel* amount;
    };

    QWidget* buildTotals();
    QWidget* buildPayment();
    QWidget* buildSplit();
    LineRow makeLineRow(const QString& productId);
    void syncLines();
    void showLine(const LineRow& row);
    void showPayment();
    void showAmounts();
    void quantityEdited(const QString& productId, const QString& text);
    void quantityFinished(const QString& productId);
    void removeLine(const QString& productId);
    /// An input typed into the cart field `field`: stored, then the amounts follow.
    void connectInput(QLineEdit* input, QString SaleCart::*field);

    SaleCart& m_cart;
    QString m_symbol;
    double m_taxRate = 0;
    bool m_busy = false;
    std::vector<LineRow> m_rows;

    QLabel* m_title;
    QPushButton* m_heldSales;
    QLabel* m_empty;
    QVBoxLayout* m_lines;
    QLabel* m_subtotal;
    QLineEdit* m_discount;
    QLabel* m_vatLabel;
    QLabel* m_vat;
    QLineEdit* m_consumption;
    QLabel* m_total;
    QComboBox* m_method;
    QWidget* m_cashSection;
    QLineEdit* m_tendered;
    QLabel* m_changeDue;
    QWidget* m_splitSection;
    QLineEdit* m_cardPart;
    QLineEdit* m_transferPart;
    QLabel* m_cashPart;
    QWidget* m_transferSection;
    QLabel* m_bankCaption;
    QComboBox* m_bank;
    QWidget* m_otherBankSection;
    QLineEdit* m_otherBank;
    QWidget* m_prescriptionSection;
    QLineEdit* m_prescription;
    ErrorBanner* m_error;
    QPushButton* m_hold;
    QPushButton* m_charge;
};

} // namespace brisklane

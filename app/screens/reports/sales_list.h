#pragma once

#include "models/sale_record.h"

#include <QFrame>
#include <QList>

class QLabel;

namespace brisklane {

class SalesListView;

/// The "Sales (n)" card: every sale as a row in the service's order, or "No sales in this
/// range." when there are none.
class SalesList : public QFrame {
    Q_OBJECT
public:
    explicit SalesList(QWidget* parent = nullptr);

    void showSales(const QList<SaleRecord>& sales, const QString& currencySymbol, bool canVoid);
    /// Enables or disables every "Void" button.
    void setVoidsEnabled(bool enabled);

    SalesListView* view() const { return m_view; }
    QString heading() const;

signals:
    void opened(const brisklane::SaleRecord& sale);
    void voidClicked(const brisklane::SaleRecord& sale);

private:
    QLabel* m_heading;
    QLabel* m_empty;
    SalesListView* m_view;
};

} // namespace brisklane

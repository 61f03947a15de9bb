#pragma once

#include "components/list_card.h"
#include "models/product.h"

#include <QList>

namespace brisklane {

class LowStockRow;

/// The card listing the low-stock products in the service's order, one LowStockRow each, or
/// "Nothing is low on stock right now." when there are none.
class LowStockList : public ListCard {
    Q_OBJECT
public:
    explicit LowStockList(QWidget* parent = nullptr);

    void showProducts(const QList<Product>& products);

    QList<LowStockRow*> rows() const { return m_rows; }

private:
    QList<LowStockRow*> m_rows;
};

} // namespace brisklane

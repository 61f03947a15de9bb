#pragma once

#include "models/product.h"

#include <QList>
#include <QWidget>
#include <qcoro/qcorotask.h>

namespace brisklane {

class AppState;
class LowStockList;

/// "Low stock overview": the products the service reports at or below their low-stock
/// threshold, read-only, loaded once when the screen opens.
class LowStockScreen : public QWidget {
    Q_OBJECT
public:
    explicit LowStockScreen(AppState& state, QWidget* parent = nullptr);

    const QList<Product>& products() const { return m_products; }
    LowStockList* productList() const { return m_list; }

private:
    QCoro::Task<> load();

    AppState& m_state;
    QList<Product> m_products;
    LowStockList* m_list;
};

} // namespace brisklane

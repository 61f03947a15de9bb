/*
 * Turns a product list into row widgets and hands them to the list card, keeping typed pointers to
 * the rows.
 */
#include "screens/low_stock/low_stock_list.h"

#include "screens/low_stock/low_stock_row.h"

#include <QLabel>

namespace brisklane {

LowStockList::LowStockList(QWidget* parent)
    : ListCard(QStringLiteral("Nothing is low on stock right now."), parent) {
    setObjectName(QStringLiteral("lowStockList"));
    emptyLabel()->setObjectName(QStringLiteral("nothingLowLabel"));
}

void LowStockList::showProducts(const QList<Product>& products) {
    // Both lists get the same pointers: m_rows serves rows(), and widgets has the element type
    // passed to setRows().
    m_rows.clear();
    QList<QWidget*> widgets;
    for (const Product& product : products) {
        auto* row = new LowStockRow(product);
        m_rows.append(row);
        widgets.append(row);
    }
    setRows(widgets);
}

} // namespace brisklane

/*
 * Shows the sales in a view that is made exactly as tall as its rows, and turns a mouse position
 * into a row and a part of it. hitAt finds the part, and partClicked turns that hit into opened or
 * voidClicked. The button's place comes from SaleRowLayout.
 */
#include "screens/reports/sales_list_view.h"

#include "components/row_painter.h"
#include "screens/reports/sale_row_delegate.h"
#include "screens/reports/sale_row_layout.h"
#include "screens/reports/sales_list_model.h"

#include <utility>

namespace brisklane {

SalesListView::SalesListView(QWidget* parent)
    : PaintedRowsView(parent)
    , m_model(new SalesListModel(this)) {
    setObjectName(QStringLiteral("salesListView"));
    setModel(m_model);
    setItemDelegate(new SaleRowDelegate(this));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedHeight(0);
}

void SalesListView::showSales(QList<SaleRecord> sales, const QString& currencySymbol,
                              bool canVoid) {
    // A hit holds a row number, which could mean another sale once the list is replaced.
    forgetMouse();
    m_model->showSales(std::move(sales), currencySymbol, canVoid);
    // Three sales give 3 * 64 = 192 pixels; no sales give 0.
    setFixedHeight(m_model->rowCount() * SaleRowLayout::rowHeight);
}

void SalesListView::setVoidsEnabled(bool enabled) {
    m_voidsEnabled = enabled;
    // The flag lives outside the model, so no model signal would trigger this repaint.
    viewport()->update();
}

QRect SalesListView::voidButtonRect(int row) const {
    const QModelIndex index = m_model->index(row);
    const QRect rowRect = visualRect(index);
    if (rowRect.isEmpty())
        return {};
    return SaleRowLayout::of(rowRect, m_model->canVoid(),
                             index.data(SalesListModel::voidableRole).toBool(),
                             rowButtonFont(font()))
        .voidButton.toRect();
}

PaintedRowsView::Hit SalesListView::hitAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    // A row without the button has an empty rectangle that contains no point, so its part is 0.
    return {index.row(), voidButtonRect(index.row()).contains(point) ? kVoidPart : 0};
}

// A click on "Void" voids; anywhere else on the row opens the sale.
void SalesListView::partClicked(Hit hit) {
    const SaleRecord* sale = m_model->saleAt(hit.row);
    if (!sale)
        return;
    // A copy: the list may be replaced while a slot still works on the sale.
    const SaleRecord chosen = *sale;
    if (hit.part != kVoidPart)
        emit opened(chosen);
    else if (m_voidsEnabled)
        emit voidClicked(chosen);
}

} // namespace brisklane

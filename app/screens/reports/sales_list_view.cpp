#include "screens/reports/sales_list_view.h"

#include "components/row_painter.h"
#include "screens/reports/sale_row_delegate.h"
#include "screens/reports/sale_row_layout.h"
#include "screens/reports/sales_list_model.h"

#include <QMouseEvent>
#include <utility>

namespace brisklane {

SalesListView::SalesListView(QWidget* parent)
    : QListView(parent)
    , m_model(new SalesListModel(this)) {
    setObjectName(QStringLiteral("salesListView"));
    setModel(m_model);
    setItemDelegate(new SaleRowDelegate(this));
    // Every row is as tall as the first: the view never measures the other rows.
    setUniformItemSizes(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    setFixedHeight(0);
}

void SalesListView::showSales(QList<SaleRecord> sales, const QString& currencySymbol,
                              bool canVoid) {
    setHovered({});
    m_pressed = {};
    m_model->showSales(std::move(sales), currencySymbol, canVoid);
    setFixedHeight(m_model->rowCount() * SaleRowLayout::rowHeight);
}

void SalesListView::setVoidsEnabled(bool enabled) {
    m_voidsEnabled = enabled;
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

SalesListView::Hit SalesListView::hitAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    return {index.row(), voidButtonRect(index.row()).contains(point)};
}

void SalesListView::setHovered(Hit hit) {
    if (hit == m_hovered)
        return;
    for (const int row : {m_hovered.row, hit.row})
        if (row >= 0)
            viewport()->update(visualRect(m_model->index(row)));
    m_hovered = hit;
    viewport()->setCursor(hit.row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void SalesListView::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()) : Hit{};
    event->accept();
}

// A row or its button acts when the press and the release both land on it.
void SalesListView::mouseReleaseEvent(QMouseEvent* event) {
    const Hit pressed = std::exchange(m_pressed, Hit{});
    event->accept();
    if (event->button() != Qt::LeftButton || pressed.row < 0 ||
        hitAt(event->position().toPoint()) != pressed)
        return;
    const SaleRecord* sale = m_model->saleAt(pressed.row);
    if (!sale)
        return;
    // A copy: the list may be replaced while a slot still works on the sale.
    const SaleRecord chosen = *sale;
    if (!pressed.onVoid)
        emit opened(chosen);
    else if (m_voidsEnabled)
        emit voidClicked(chosen);
}

void SalesListView::mouseMoveEvent(QMouseEvent* event) {
    setHovered(hitAt(event->position().toPoint()));
    event->accept();
}

void SalesListView::leaveEvent(QEvent* event) {
    QListView::leaveEvent(event);
    setHovered({});
}

} // namespace brisklane

#include "screens/products/product_list_view.h"

#include "components/row_painter.h"
#include "screens/products/product_list_model.h"
#include "screens/products/product_row_delegate.h"
#include "screens/products/product_row_layout.h"
#include "screens/products/thumbnail_cache.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <utility>

namespace brisklane {

ProductListView::ProductListView(QWidget* parent)
    : QListView(parent)
    , m_model(new ProductListModel(this))
    , m_thumbnails(new ThumbnailCache(ProductRowLayout::thumbnailSide,
                                      ProductRowLayout::thumbnailRadius, this)) {
    setObjectName(QStringLiteral("productListView"));
    setModel(m_model);
    setItemDelegate(new ProductRowDelegate(this));
    // Every row is as tall as the first: the view never measures the other rows.
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(ProductRowLayout::rowHeight / 2);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));

    connect(m_thumbnails, &ThumbnailCache::ready, viewport(), qOverload<>(&QWidget::update));
    // A new list may carry new photos under the same product ids.
    connect(m_model, &QAbstractItemModel::modelReset, m_thumbnails, &ThumbnailCache::clear);
}

void ProductListView::setCanDelete(bool canDelete) {
    if (canDelete == m_canDelete)
        return;
    m_canDelete = canDelete;
    setHovered({});
    viewport()->update();
}

QRect ProductListView::buttonRect(int row, RowButton button) const {
    const QRect rowRect = visualRect(m_model->index(row));
    if (rowRect.isEmpty() || button == RowButton::none)
        return {};
    const ProductRowLayout layout =
        ProductRowLayout::of(rowRect, m_canDelete, rowButtonFont(font()));
    return (button == RowButton::edit ? layout.edit : layout.remove).toRect();
}

ProductListView::RowButton ProductListView::hoveredButton(int row) const {
    return m_hovered.row == row ? m_hovered.button : RowButton::none;
}

ProductListView::Hit ProductListView::hitAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    for (const RowButton button : {RowButton::edit, RowButton::remove})
        if (buttonRect(index.row(), button).contains(point))
            return {index.row(), button};
    return {};
}

void ProductListView::setHovered(Hit hit) {
    if (hit == m_hovered)
        return;
    for (const int row : {m_hovered.row, hit.row})
        if (row >= 0)
            viewport()->update(visualRect(m_model->index(row)));
    m_hovered = hit;
    viewport()->setCursor(hit.row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ProductListView::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()) : Hit{};
    event->accept();
}

// A button acts when the press and the release both land on it.
void ProductListView::mouseReleaseEvent(QMouseEvent* event) {
    const Hit pressed = std::exchange(m_pressed, Hit{});
    event->accept();
    if (event->button() != Qt::LeftButton || pressed.row < 0 ||
        hitAt(event->position().toPoint()) != pressed)
        return;
    const Product* product = m_model->productAt(pressed.row);
    if (!product)
        return;
    // A copy: the catalogue may be replaced while a slot still works on the product.
    const Product chosen = *product;
    if (pressed.button == RowButton::edit)
        emit editClicked(chosen);
    else
        emit deleteClicked(chosen);
}

void ProductListView::mouseMoveEvent(QMouseEvent* event) {
    setHovered(hitAt(event->position().toPoint()));
    event->accept();
}

void ProductListView::leaveEvent(QEvent* event) {
    QListView::leaveEvent(event);
    setHovered({});
}

void ProductListView::scrollContentsBy(int dx, int dy) {
    m_thumbnails->dropQueued();
    QListView::scrollContentsBy(dx, dy);
}

} // namespace brisklane

/*
 * Ties the model, the painting delegate and the photo cache into one list, and turns mouse
 * positions into button clicks. The buttons are not widgets: hitAt finds the one under a point
 * through buttonRect, and partClicked emits the matching signal for the hit row. Painting goes the
 * other way, with the delegate asking this view for the hovered button, the delete setting and the
 * thumbnails.
 */
#include "screens/products/product_list_view.h"

#include "components/row_painter.h"
#include "screens/products/product_list_model.h"
#include "screens/products/product_row_delegate.h"
#include "screens/products/product_row_layout.h"
#include "screens/products/thumbnail_cache.h"

#include <QScrollBar>

namespace brisklane {

ProductListView::ProductListView(QWidget* parent)
    : PaintedRowsView(parent)
    , m_model(new ProductListModel(this))
    , m_thumbnails(new ThumbnailCache(ProductRowLayout::thumbnailSide,
                                      ProductRowLayout::thumbnailRadius, this)) {
    setObjectName(QStringLiteral("productListView"));
    setModel(m_model);
    setItemDelegate(new ProductRowDelegate(this));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(ProductRowLayout::rowHeight / 2);

    // A finished photo repaints the whole viewport, and the delegate then asks the cache for it
    // again.
    connect(m_thumbnails, &ThumbnailCache::ready, viewport(), qOverload<>(&QWidget::update));
    // A new list may carry new photos under the same product ids.
    connect(m_model, &QAbstractItemModel::modelReset, m_thumbnails, &ThumbnailCache::clear);
}

void ProductListView::setCanDelete(bool canDelete) {
    if (canDelete == m_canDelete)
        return;
    m_canDelete = canDelete;
    // Showing or hiding "Delete" moves "Edit" sideways, so a remembered hover could name the wrong
    // button.
    forgetMouse();
    viewport()->update();
}

// Uses the same layout function as the delegate's paint, so the clickable area stays on the
// painted button; change both together.
QRect ProductListView::buttonRect(int row, RowButton button) const {
    const QRect rowRect = visualRect(m_model->index(row));
    if (rowRect.isEmpty() || button == RowButton::none)
        return {};
    const ProductRowLayout layout =
        ProductRowLayout::of(rowRect, m_canDelete, rowButtonFont(font()));
    return (button == RowButton::edit ? layout.edit : layout.remove).toRect();
}

ProductListView::RowButton ProductListView::hoveredButton(int row) const {
    return hovered().row == row ? static_cast<RowButton>(hovered().part) : RowButton::none;
}

PaintedRowsView::Hit ProductListView::hitAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    // Without delete rights the remove rectangle is empty and contains no point, so it cannot be
    // hit.
    for (const RowButton button : {RowButton::edit, RowButton::remove})
        if (buttonRect(index.row(), button).contains(point))
            return {index.row(), static_cast<int>(button)};
    return {};
}

void ProductListView::partClicked(Hit hit) {
    const Product* product = m_model->productAt(hit.row);
    if (!product)
        return;
    // A copy: the catalogue may be replaced while a slot still works on the product.
    const Product chosen = *product;
    // hitAt gives a row only together with edit or remove, so anything but edit means delete.
    if (static_cast<RowButton>(hit.part) == RowButton::edit)
        emit editClicked(chosen);
    else
        emit deleteClicked(chosen);
}

void ProductListView::scrollContentsBy(int dx, int dy) {
    // Dropped before the move, so photo requests from rows painted at the new position stay
    // queued.
    m_thumbnails->dropQueued();
    QListView::scrollContentsBy(dx, dy);
}

} // namespace brisklane

/*
 * Paints a whole products row by hand: divider, photo, texts, price, stock badge and buttons. The
 * positions come from ProductRowLayout, the formatted texts and badge tone from the model's roles,
 * and the photo, delete setting and hover state from the view. The delegate keeps no state beyond
 * its view pointer, so each paint shows the current data.
 */
#include "screens/products/product_row_delegate.h"

#include "components/badge_painter.h"
#include "components/row_painter.h"
#include "screens/products/product_list_model.h"
#include "screens/products/product_list_view.h"
#include "screens/products/product_row_layout.h"
#include "screens/products/thumbnail_cache.h"
#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QPainter>

namespace brisklane {

namespace {

constexpr int placeholderIconSize = 20;
constexpr qreal productBadgeHeight = 20;

using RowButton = ProductListView::RowButton;

// Has three outcomes: a usable image is drawn, a null pointer for a product with a photo leaves
// the plain tile, and a null image or a product without a photo gets the tile with the icon.
void paintThumbnail(QPainter& p, const QRectF& area, const Product& product,
                    ThumbnailCache& thumbnails, const AppTokens& t) {
    // The device's pixel ratio goes to both the cache and the icon, so that they are made sharp
    // for a high-density screen.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QImage* photo =
        product.imageUrl ? thumbnails.thumbnail(product.id, *product.imageUrl, dpr) : nullptr;
    if (photo && !photo->isNull()) {
        p.drawImage(area, *photo);
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(t.surfaceAlt);
    p.drawRoundedRect(area, ProductRowLayout::thumbnailRadius, ProductRowLayout::thumbnailRadius);
    // While a photo is being made the tile stays plain, so it does not flash the icon.
    if (product.imageUrl && !photo)
        return;
    QColor iconColour = t.accent;
    iconColour.setAlphaF(0.55f);
    // Centres the icon: in the 40 wide tile its left edge lies 20 - 10 = 10 from the tile's.
    p.drawPixmap(QPointF(area.center().x() - placeholderIconSize / 2.0,
                         area.center().y() - placeholderIconSize / 2.0),
                 iconPixmap(QStringLiteral("inventory"), iconColour, placeholderIconSize, dpr));
}

} // namespace

ProductRowDelegate::ProductRowDelegate(ProductListView* view)
    : QStyledItemDelegate(view)
    , m_view(view) {}

// The height is the same whatever the row holds, so no product has to be read to size the list.
QSize ProductRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, ProductRowLayout::rowHeight};
}

void ProductRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // Looks the product up by row number in the view's own model, so the index must come from that
    // model and not from a proxy.
    const Product* product = m_view->productModel()->productAt(index.row());
    if (!product)
        return;
    const AppTokens t = tokensOf();
    const QFont buttonFont = rowButtonFont(option.font);
    // Must get the same delete setting and button font as the view's buttonRect, or clicks would
    // miss the painted buttons.
    const ProductRowLayout layout =
        ProductRowLayout::of(option.rect, m_view->canDelete(), buttonFont);

    QPainter& p = *painter;
    // The view's painter is shared between rows; the restore at the end keeps fonts, pens and
    // hints from leaking into the next one.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // The last row gets no divider: of three rows, only rows 0 and 1 have one.
    if (index.row() + 1 < index.model()->rowCount())
        paintRowDivider(p, option.rect, t);
    paintThumbnail(p, layout.thumbnail, *product, *m_view->thumbnails(), t);
    paintRowTexts(p, layout.texts, product->name,
                  index.data(ProductListModel::detailRole).toString(), option.font, t);

    const QFont priceFont = rowPriceFont(option.font);
    p.setFont(priceFont);
    p.setPen(t.text);
    p.drawText(layout.price, Qt::AlignRight | Qt::AlignVCenter,
               elidedText(index.data(ProductListModel::priceRole).toString(), priceFont,
                          layout.price.width()));

    const QString stock = index.data(ProductListModel::stockLabelRole).toString();
    const auto tone = static_cast<BadgeTone>(index.data(ProductListModel::stockToneRole).toInt());
    const QFont stockFont = badgeFont(option.font);
    // A long stock label is held to its column's width. The pill sits at the column's right edge,
    // so a 70 wide one in the 104 column starts 34 in.
    const qreal pillWidth = qMin(badgeWidth(stock, stockFont), layout.stock.width());
    paintBadge(p,
               QRectF(layout.stock.right() - pillWidth,
                      layout.stock.center().y() - productBadgeHeight / 2, pillWidth,
                      productBadgeHeight),
               stock, tone, stockFont, t);

    const RowButton hovered = m_view->hoveredButton(index.row());
    const auto state = [hovered](RowButton button) {
        return hovered == button ? RowButtonState::hovered : RowButtonState::normal;
    };
    paintRowButton(p, layout.edit, QStringLiteral("Edit"), false, state(RowButton::edit),
                   buttonFont, t);
    // The rectangle is empty when deleting is not allowed.
    paintRowButton(p, layout.remove, QStringLiteral("Delete"), true, state(RowButton::remove),
                   buttonFont, t);
    p.restore();
}

} // namespace brisklane

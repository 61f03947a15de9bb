/*
 * Splits a row's rectangle into the places of its parts. A running right edge moves left past each
 * fixed-width part and its gap, then the photo is set from the left and the texts take what
 * remains. The delegate paints by the result and the view finds clicks by it.
 */
#include "screens/products/product_row_layout.h"

#include "components/row_painter.h"

namespace brisklane {

namespace {

constexpr qreal productSidePadding = 18;
constexpr qreal productGap = 14;
constexpr qreal buttonGap = 8;
constexpr qreal priceWidth = 120;
constexpr qreal stockWidth = 104;

} // namespace

ProductRowLayout ProductRowLayout::of(const QRect& row, bool withDelete, const QFont& buttonFont) {
    ProductRowLayout layout;
    // QRect::right() is one less than the true edge: a row 800 wide from 0 gives 799 + 1 - 18 =
    // 782.
    qreal right = row.right() + 1 - productSidePadding;
    if (withDelete) {
        layout.remove = rowButtonRect(right, row, QStringLiteral("Delete"), buttonFont);
        right = layout.remove.left() - buttonGap;
    }
    layout.edit = rowButtonRect(right, row, QStringLiteral("Edit"), buttonFont);
    right = layout.edit.left() - productGap;
    layout.stock = QRectF(right - stockWidth, row.top(), stockWidth, row.height());
    right = layout.stock.left() - productGap;
    layout.price = QRectF(right - priceWidth, row.top(), priceWidth, row.height());
    right = layout.price.left() - productGap;

    const qreal left = row.left() + productSidePadding;
    layout.thumbnail =
        QRectF(left, row.center().y() + 0.5 - thumbnailSide / 2.0, thumbnailSide, thumbnailSide);
    const qreal textLeft = layout.thumbnail.right() + productGap;
    // In a very narrow row the columns can pass the photo; the width then stops at 0 instead of
    // going negative.
    layout.texts = QRectF(textLeft, row.top(), qMax<qreal>(0, right - textLeft), row.height());
    return layout;
}

} // namespace brisklane

#include "screens/products/product_row_layout.h"

#include <QFontMetricsF>

namespace brisklane {

namespace {

constexpr qreal sidePadding = 18;
constexpr qreal gap = 14;
constexpr qreal buttonGap = 8;
constexpr qreal buttonPadding = 12;
constexpr qreal buttonHeight = 32;
constexpr qreal priceWidth = 120;
constexpr qreal stockWidth = 104;

QFont sized(const QFont& base, int pixels, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

// A button's rectangle ending at `right`, centred down the row.
QRectF buttonBefore(qreal right, const QRect& row, const QString& label, const QFont& font) {
    const qreal width = QFontMetricsF(font).horizontalAdvance(label) + 2 * buttonPadding;
    return {right - width, row.center().y() + 0.5 - buttonHeight / 2, width, buttonHeight};
}

} // namespace

ProductRowLayout ProductRowLayout::of(const QRect& row, bool withDelete, const QFont& buttonFont) {
    ProductRowLayout layout;
    qreal right = row.right() + 1 - sidePadding;
    if (withDelete) {
        layout.remove = buttonBefore(right, row, QStringLiteral("Delete"), buttonFont);
        right = layout.remove.left() - buttonGap;
    }
    layout.edit = buttonBefore(right, row, QStringLiteral("Edit"), buttonFont);
    right = layout.edit.left() - gap;
    layout.stock = QRectF(right - stockWidth, row.top(), stockWidth, row.height());
    right = layout.stock.left() - gap;
    layout.price = QRectF(right - priceWidth, row.top(), priceWidth, row.height());
    right = layout.price.left() - gap;

    const qreal left = row.left() + sidePadding;
    layout.thumbnail =
        QRectF(left, row.center().y() + 0.5 - thumbnailSide / 2.0, thumbnailSide, thumbnailSide);
    const qreal textLeft = layout.thumbnail.right() + gap;
    layout.texts = QRectF(textLeft, row.top(), qMax<qreal>(0, right - textLeft), row.height());
    return layout;
}

QFont rowNameFont(const QFont& base) {
    return sized(base, 14, QFont::DemiBold);
}

QFont rowDetailFont(const QFont& base) {
    return sized(base, 13, QFont::Normal);
}

QFont rowPriceFont(const QFont& base) {
    return sized(base, 14, QFont::DemiBold);
}

QFont rowButtonFont(const QFont& base) {
    return sized(base, 13, QFont::Medium);
}

} // namespace brisklane

#include "screens/reports/sale_row_layout.h"

#include "components/row_painter.h"

namespace brisklane {

namespace {

constexpr qreal sidePadding = 18;
constexpr qreal gap = 14;
constexpr qreal chevronSide = 18;
constexpr qreal totalWidth = 120;
constexpr qreal badgesWidth = 150;

} // namespace

SaleRowLayout SaleRowLayout::of(const QRect& row, bool voidColumn, bool withVoid,
                                const QFont& buttonFont) {
    SaleRowLayout layout;
    qreal right = row.right() + 1 - sidePadding;
    layout.chevron = QRectF(right - chevronSide, row.center().y() + 0.5 - chevronSide / 2,
                            chevronSide, chevronSide);
    right = layout.chevron.left() - gap;
    if (voidColumn) {
        const QRectF button = rowButtonRect(right, row, QStringLiteral("Void"), buttonFont);
        if (withVoid)
            layout.voidButton = button;
        right = button.left() - gap;
    }
    layout.total = QRectF(right - totalWidth, row.top(), totalWidth, row.height());
    right = layout.total.left() - gap;
    layout.badges = QRectF(right - badgesWidth, row.top(), badgesWidth, row.height());
    right = layout.badges.left() - gap;

    const qreal left = row.left() + sidePadding;
    layout.texts = QRectF(left, row.top(), qMax<qreal>(0, right - left), row.height());
    return layout;
}

} // namespace brisklane

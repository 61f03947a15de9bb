/*
 * Splits one sale row's rectangle into its parts by walking a running right edge leftwards: each
 * part takes its width, then a gap, and the texts get what remains.
 */
#include "screens/reports/sale_row_layout.h"

#include "components/row_painter.h"

namespace brisklane {

namespace {

constexpr qreal saleSidePadding = 18;
constexpr qreal saleGap = 14;
constexpr qreal chevronSide = 18;
constexpr qreal saleTotalWidth = 120;
constexpr qreal badgesWidth = 150;

} // namespace

SaleRowLayout SaleRowLayout::of(const QRect& row, bool voidColumn, bool withVoid,
                                const QFont& buttonFont) {
    SaleRowLayout layout;
    // QRect::right() is left + width - 1, so the 1 restores the true edge: a row 800 wide at 0
    // starts at 782, and the chevron's left is 764.
    qreal right = row.right() + 1 - saleSidePadding;
    layout.chevron = QRectF(right - chevronSide, row.center().y() + 0.5 - chevronSide / 2,
                            chevronSide, chevronSide);
    right = layout.chevron.left() - saleGap;
    if (voidColumn) {
        // Measured even for a row without the button, so that totals and badges line up on all
        // rows.
        const QRectF button = rowButtonRect(right, row, QStringLiteral("Void"), buttonFont);
        if (withVoid)
            layout.voidButton = button;
        right = button.left() - saleGap;
    }
    layout.total = QRectF(right - saleTotalWidth, row.top(), saleTotalWidth, row.height());
    right = layout.total.left() - saleGap;
    layout.badges = QRectF(right - badgesWidth, row.top(), badgesWidth, row.height());
    right = layout.badges.left() - saleGap;

    const qreal left = row.left() + saleSidePadding;
    layout.texts = QRectF(left, row.top(), qMax<qreal>(0, right - left), row.height());
    return layout;
}

} // namespace brisklane

#pragma once

#include <QFont>
#include <QRect>
#include <QRectF>

namespace brisklane {

/// Where the parts of one sales-list row go, from right to left: the chevron, the "Void" button
/// (its place is kept on every row while the user may void), the total's column, the badges'
/// column; the summary and time take the width left at the left.
struct SaleRowLayout {
    static constexpr int rowHeight = 64;

    QRectF texts;
    QRectF badges;
    QRectF total;
    /// Empty when the row offers no "Void".
    QRectF voidButton;
    QRectF chevron;

    static SaleRowLayout of(const QRect& row, bool voidColumn, bool withVoid,
                            const QFont& buttonFont);
};

} // namespace brisklane

#pragma once

#include <QFont>
#include <QRect>
#include <QRectF>

namespace brisklane {

/// Where the parts of one products-list row go, from right to left: the "Delete" button (only
/// when deleting is allowed), "Edit", the stock badge's column, the price's column; the photo at
/// the left and the name and detail line taking the width between.
struct ProductRowLayout {
    static constexpr int rowHeight = 68;
    static constexpr int thumbnailSide = 40;
    static constexpr qreal thumbnailRadius = 8;

    QRectF thumbnail;
    QRectF texts;
    QRectF price;
    QRectF stock;
    QRectF edit;
    /// Empty when deleting is not allowed.
    QRectF remove;

    static ProductRowLayout of(const QRect& row, bool withDelete, const QFont& buttonFont);
};

} // namespace brisklane

/*
 * Paints a sales row directly, without a widget per row. Texts and flags come from the model's
 * roles, rectangles from SaleRowLayout, and the hover and enabled states from the view, so the
 * delegate itself holds nothing but the view's pointer. Badges are chained from left to right,
 * each call returning where the next may start.
 */
#include "screens/reports/sale_row_delegate.h"

#include "components/badge_painter.h"
#include "components/row_painter.h"
#include "screens/reports/sale_row_layout.h"
#include "screens/reports/sales_list_model.h"
#include "screens/reports/sales_list_view.h"
#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QPainter>

namespace brisklane {

namespace {

constexpr qreal saleBadgeHeight = 20;
constexpr qreal badgeGap = 6;

/// Paints the badge at `left`, centred down `column` and cut to its right edge; gives where the
/// next one starts.
qreal paintBadgeAt(QPainter& p, qreal left, const QRectF& column, const QString& label,
                   BadgeTone tone, const QFont& font, const AppTokens& t) {
    // In a column from 100 to 180, a badge 50 wide at 100 puts the next at 156, where one 60 wide
    // is cut to 24. Once no width is left, nothing is painted and `left` comes back unchanged.
    const qreal width = qMin(badgeWidth(label, font), column.right() - left);
    if (width <= 0)
        return left;
    paintBadge(p, QRectF(left, column.center().y() - saleBadgeHeight / 2, width, saleBadgeHeight),
               label, tone, font, t);
    return left + width + badgeGap;
}

} // namespace

SaleRowDelegate::SaleRowDelegate(SalesListView* view)
    : QStyledItemDelegate(view)
    , m_view(view) {}

// The height is the same whatever the row holds, so no data is read; the width is left at 0
// because paint works within the rectangle it is given.
QSize SaleRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {0, SaleRowLayout::rowHeight};
}

void SaleRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const AppTokens t = tokensOf();
    const QFont buttonFont = rowButtonFont(option.font);
    const bool voidable = index.data(SalesListModel::voidableRole).toBool();
    // canVoid() keeps the button's column on the rows, while `voidable` decides whether this row
    // has a button in it. Passing both keeps the totals aligned between rows that can and cannot
    // be voided.
    const SaleRowLayout layout =
        SaleRowLayout::of(option.rect, m_view->salesModel()->canVoid(), voidable, buttonFont);

    QPainter& p = *painter;
    // The painter is shared with the rows painted after this one, so the font, pen and render hint
    // set here are undone by restore() at the end.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The page colour, not surfaceAlt: the payment badge is drawn on surfaceAlt.
    if (m_view->hoveredRow() == index.row())
        p.fillRect(option.rect, t.bg);
    // The last row gets no divider: of three rows, 0 and 1 have one.
    if (index.row() + 1 < index.model()->rowCount())
        paintRowDivider(p, option.rect, t);

    paintRowTexts(p, layout.texts, index.data(SalesListModel::summaryRole).toString(),
                  index.data(SalesListModel::timeRole).toString(), option.font, t);

    const QFont pillFont = badgeFont(option.font);
    const qreal left = paintBadgeAt(p, layout.badges.left(), layout.badges,
                                    index.data(SalesListModel::paymentMethodRole).toString(),
                                    BadgeTone::neutral, pillFont, t);
    // "Voided" wins over a refund badge, so a row shows at most one badge after the payment
    // method.
    if (index.data(SalesListModel::voidedRole).toBool())
        paintBadgeAt(p, left, layout.badges, QStringLiteral("Voided"), BadgeTone::danger, pillFont,
                     t);
    else if (const QString refund = index.data(SalesListModel::refundBadgeRole).toString();
             !refund.isEmpty())
        paintBadgeAt(p, left, layout.badges, refund, BadgeTone::warning, pillFont, t);

    const QFont totalFont = rowPriceFont(option.font);
    p.setFont(totalFont);
    p.setPen(t.text);
    p.drawText(layout.total, Qt::AlignRight | Qt::AlignVCenter,
               elidedText(index.data(SalesListModel::totalRole).toString(), totalFont,
                          layout.total.width()));

    // Disabled is tested first, so a button under the mouse does not light up while voids are off.
    const RowButtonState state = !m_view->voidsEnabled()            ? RowButtonState::disabled
                                 : m_view->voidHovered(index.row()) ? RowButtonState::hovered
                                                                    : RowButtonState::normal;
    paintRowButton(p, layout.voidButton, QStringLiteral("Void"), true, state, buttonFont, t);

    // The icon is requested for the device's pixel ratio, to stay sharp on dense screens; a
    // painter without a device counts as 1.0.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    p.drawPixmap(layout.chevron.topLeft(),
                 iconPixmap(QStringLiteral("chevron_right"), t.textFaint,
                            static_cast<int>(layout.chevron.width()), dpr));
    p.restore();
}

} // namespace brisklane

/*
 * Measures and paints the pieces of a list row directly with a painter, without creating widgets.
 * Fonts are derived from a base font, and the same font has to go to rowButtonRect and
 * paintRowButton, or the label will not fit the measured rectangle. The functions that change pen,
 * brush or font save and restore the painter, so calls can follow each other in any order.
 */
#include "components/row_painter.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisklane {

namespace {

constexpr qreal buttonPadding = 12;
constexpr qreal buttonHeight = 32;
constexpr qreal buttonRadius = 8;
constexpr qreal nameToDetail = 3;

QFont sized(const QFont& base, int pixels, QFont::Weight weight) {
    QFont font = base;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

} // namespace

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

QString elidedText(const QString& text, const QFont& font, qreal width) {
    // The cast drops the fraction, so 120.7 becomes 120 and the cut text stays within the real
    // width.
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, static_cast<int>(width));
}

QRectF rowButtonRect(qreal right, const QRect& row, const QString& label, const QFont& font) {
    const qreal width = QFontMetricsF(font).horizontalAdvance(label) + 2 * buttonPadding;
    // QRect::center works on whole pixels, hence the added half: a row at 0 with height 57 has
    // centre 28, so the button starts at 28.5 - 16 = 12.5 and leaves 12.5 below.
    return {right - width, row.center().y() + 0.5 - buttonHeight / 2, width, buttonHeight};
}

void paintRowButton(QPainter& p, const QRectF& area, const QString& label, bool danger,
                    RowButtonState state, const QFont& font, const AppTokens& t) {
    if (area.isEmpty())
        return;
    QColor edge = danger ? t.danger : t.borderStrong;
    if (danger)
        edge.setAlphaF(0.45f);
    const bool hovered = state == RowButtonState::hovered;
    p.save();
    p.setPen(QPen(edge, 1));
    p.setBrush(hovered ? (danger ? t.dangerSoft : t.surfaceAlt) : QColor(Qt::transparent));
    // The half-pixel inset puts the 1-pixel outline on pixel centres, which keeps it inside the
    // area.
    p.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), buttonRadius, buttonRadius);
    // Disabled wins over danger for the label, while the outline keeps its danger colour.
    p.setPen(state == RowButtonState::disabled ? t.textFaint : (danger ? t.danger : t.text));
    p.setFont(font);
    p.drawText(area, Qt::AlignCenter, label);
    p.restore();
}

void paintRowDivider(QPainter& p, const QRect& row, const AppTokens& t) {
    // QRect::bottom is top + height - 1, so the line covers the row's own last pixel and not the
    // next row's first.
    p.fillRect(QRectF(row.left(), row.bottom(), row.width(), 1), t.border);
}

void paintRowTexts(QPainter& p, const QRectF& area, const QString& name, const QString& detail,
                   const QFont& base, const AppTokens& t) {
    const QFont nameFont = rowNameFont(base);
    const QFont detailFont = rowDetailFont(base);
    const qreal nameHeight = QFontMetricsF(nameFont).height();
    const qreal detailHeight = QFontMetricsF(detailFont).height();
    // Centres both lines as one block: heights 17 and 16 with the gap of 3 make 36, so around a
    // centre of 28 the name starts at 10 and the detail at 30.
    const qreal top = area.center().y() - (nameHeight + nameToDetail + detailHeight) / 2;
    p.save();
    p.setFont(nameFont);
    p.setPen(t.text);
    p.drawText(QRectF(area.left(), top, area.width(), nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
               elidedText(name, nameFont, area.width()));
    p.setFont(detailFont);
    p.setPen(t.textMuted);
    p.drawText(QRectF(area.left(), top + nameHeight + nameToDetail, area.width(), detailHeight),
               Qt::AlignLeft | Qt::AlignVCenter, elidedText(detail, detailFont, area.width()));
    p.restore();
}

} // namespace brisklane

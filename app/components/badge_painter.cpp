/*
 * Gives item views the pieces of a badge without a widget. A view makes the font with badgeFont,
 * measures with badgeWidth, and passes a rectangle of that width to paintBadge with the same font;
 * another font would make the label miss its padding.
 */
#include "components/badge_painter.h"

#include <QFontMetricsF>
#include <QPainter>

namespace brisklane {

namespace {

constexpr int badgeFontPx = 11;
constexpr qreal horizontalPadding = 8;

} // namespace

// The first colour is for the text, the second for the background. Neutral shares the final return
// with values outside the enum.
std::pair<QColor, QColor> badgeColours(BadgeTone tone, const AppTokens& t) {
    switch (tone) {
    case BadgeTone::success:
        return {t.success, t.successSoft};
    case BadgeTone::warning:
        return {t.warning, t.warningSoft};
    case BadgeTone::danger:
        return {t.danger, t.dangerSoft};
    case BadgeTone::accent:
        return {t.accent, t.accentSoft};
    case BadgeTone::neutral:
        break;
    }
    return {t.textMuted, t.surfaceAlt};
}

QFont badgeFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(badgeFontPx);
    font.setWeight(QFont::Medium);
    return font;
}

qreal badgeWidth(const QString& label, const QFont& font) {
    // Padding counts on both sides: a label 30 px wide needs a pill of 46.
    return QFontMetricsF(font).horizontalAdvance(label) + 2 * horizontalPadding;
}

void paintBadge(QPainter& painter, const QRectF& pill, const QString& label, BadgeTone tone,
                const QFont& font, const AppTokens& tokens) {
    const auto [text, background] = badgeColours(tone, tokens);
    // Pen, brush, font and render hint all change below; the view's painter gets its own back at
    // the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    // A radius of half the height makes the ends semicircles: 10 for a pill 20 high.
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter.setPen(text);
    painter.setFont(font);
    painter.drawText(pill, Qt::AlignCenter, label);
    painter.restore();
}

} // namespace brisklane

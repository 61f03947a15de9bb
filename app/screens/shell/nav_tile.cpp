/*
 * Paints a checkable sidebar button by hand from the theme's tokens. The checked state comes from
 * QAbstractButton and the hover state from the enter and leave events, which request a repaint so
 * that paintEvent can pick background, colour and font weight anew.
 */
#include "screens/shell/nav_tile.h"

#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QPainter>

namespace brisklane {

namespace {

constexpr int tileHeight = 40;
constexpr int tileIcon = 18;
constexpr int tilePadding = 12;

} // namespace

NavTile::NavTile(const QString& iconName, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , m_icon(iconName) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
}

QSize NavTile::sizeHint() const {
    // Three paddings: before the icon, between icon and text, and after the text. A 60 px label
    // asks for 36 + 18 + 60 = 114 px.
    return {tilePadding * 3 + tileIcon + fontMetrics().horizontalAdvance(text()), tileHeight};
}

void NavTile::enterEvent(QEnterEvent* event) {
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void NavTile::leaveEvent(QEvent* event) {
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void NavTile::paintEvent(QPaintEvent*) {
    const AppTokens tokens = tokensOf();
    const bool selected = isChecked();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (selected || m_hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(selected ? tokens.accentSoft : tokens.surfaceAlt);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    const QColor color = selected ? tokens.accent : tokens.textMuted;
    const int iconTop = (tileHeight - tileIcon) / 2;
    p.drawPixmap(tilePadding, iconTop, iconPixmap(m_icon, color, tileIcon, devicePixelRatioF()));

    QFont f = font();
    f.setWeight(selected ? QFont::DemiBold : QFont::Medium);
    p.setFont(f);
    p.setPen(color);
    // The text starts at 12 * 2 + 18 = 42 px and stops 12 px short of the right edge. A 200 px
    // tile leaves it 146 px; a longer label is elided.
    const QRect textRect = rect().adjusted(tilePadding * 2 + tileIcon, 0, -tilePadding, 0);
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(f).elidedText(text(), Qt::ElideRight, textRect.width()));
}

} // namespace brisklane

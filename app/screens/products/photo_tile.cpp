/*
 * Draws the product photo, or an invitation to add one, on a fixed square button. setImage()
 * stores the photo and drops the scaled copy; paintEvent() makes that copy again when it is next
 * needed and reuses it for later repaints.
 */
#include "screens/products/photo_tile.h"

#include "components/logo.h"
#include "theme/app_theme.h"
#include "theme/icons.h"

#include <QPainter>

namespace brisklane {

namespace {

constexpr qreal tileRadius = 12;
constexpr int addIconSize = 26;

} // namespace

PhotoTile::PhotoTile(QWidget* parent)
    : QAbstractButton(parent) {
    setObjectName(QStringLiteral("photoTile"));
    setFixedSize(side, side);
    setCursor(Qt::PointingHandCursor);
    // Repaints on entering and leaving, for the hover colour.
    setAttribute(Qt::WA_Hover);
    setAccessibleName(QStringLiteral("Product photo"));
}

void PhotoTile::setImage(const QImage& image) {
    m_image = image;
    // A null pixmap marks the copy as outdated; otherwise the old photo would still be painted.
    m_cover = QPixmap();
    update();
}

void PhotoTile::paintEvent(QPaintEvent*) {
    const AppTokens t = tokensOf();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the border sharp and
    // inside the tile: 0.5 to 71.5 on a side of 72.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!m_image.isNull()) {
        // The density is compared as well, since it changes when the window moves to another
        // screen.
        if (m_cover.isNull() || m_cover.devicePixelRatio() != devicePixelRatioF())
            m_cover = roundedCover(m_image, size(), tileRadius, devicePixelRatioF());
        p.drawPixmap(0, 0, m_cover);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(t.border, 1));
        p.drawRoundedRect(area, tileRadius, tileRadius);
        return;
    }
    p.setBrush(underMouse() ? t.accentSoft : t.surfaceAlt);
    p.setPen(QPen(t.borderStrong, 1, Qt::DashLine));
    p.drawRoundedRect(area, tileRadius, tileRadius);
    // Centres the icon: (72 - 26) / 2 = 23 pixels from the left and top.
    p.drawPixmap(
        QPointF((width() - addIconSize) / 2.0, (height() - addIconSize) / 2.0),
        iconPixmap(QStringLiteral("add_photo"), t.accent, addIconSize, devicePixelRatioF()));
}

} // namespace brisklane

/*
 * Chooses between a decoded logo and the bundled icon, and crops images into rounded pixmaps.
 */
#include "components/logo.h"

#include "components/data_url.h"

#include <QPainter>
#include <QPainterPath>

namespace brisklane {

QImage appIconImage() {
    return QImage(QStringLiteral(":/assets/icon/icon.png"));
}

QImage logoOrAppIcon(const std::optional<QString>& logoDataUrl) {
    if (auto logo = imageFromDataUrl(logoDataUrl))
        return *logo;
    return appIconImage();
}

QPixmap roundedCover(const QImage& image, QSize size, qreal radius, qreal devicePixelRatio) {
    // Drawing happens in device pixels, and the ratio is set on the pixmap only at the end: size
    // 40x40 at ratio 2 gives 80x80 pixels shown as 40x40.
    const QSize pixels = size * devicePixelRatio;
    QPixmap out(pixels);
    out.fill(Qt::transparent);
    if (image.isNull() || pixels.isEmpty())
        return out;
    const QImage scaled =
        image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    // Centres the crop: a 200x100 image covering 50x50 pixels is scaled to 100x50, so the offset
    // is (25, 0).
    const QPoint offset((scaled.width() - pixels.width()) / 2,
                        (scaled.height() - pixels.height()) / 2);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(pixels)), radius * devicePixelRatio,
                        radius * devicePixelRatio);
    p.setClipPath(clip);
    p.drawImage(QPoint(0, 0), scaled, QRect(offset, pixels));
    p.end();
    out.setDevicePixelRatio(devicePixelRatio);
    return out;
}

} // namespace brisklane

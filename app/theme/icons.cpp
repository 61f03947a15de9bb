/*
 * Draws SVG icons in a chosen colour and caches the resulting pixmaps. themedIcon and fixedIcon
 * wrap an icon engine that settles its colour anew for each request, and iconPixmap does the
 * drawing for the engine and for direct callers. Themed icons read tokensOf at that moment, so
 * they pick up a new theme once they are repainted.
 */
#include "theme/icons.h"

#include "theme/app_theme.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace brisklane {

namespace {

// Gives empty data when the icon cannot be opened. The renderer then draws nothing and the caller
// gets a transparent pixmap.
QByteArray svgSource(const QString& name) {
    QFile file(QStringLiteral(":/assets/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Draws the icon with a fixed colour or with the current theme's colour for its state.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(QString name, QColor fixed, TokenRole role, TokenRole checkedRole)
        : m_name(std::move(name))
        , m_fixed(fixed)
        , m_role(role)
        , m_checkedRole(checkedRole) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const int side = qMin(rect.width(), rect.height());
        const QPixmap pm = iconPixmap(m_name, colorFor(mode, state), side, dpr);
        painter->drawPixmap(
            QRect(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side), pm);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return iconPixmap(m_name, colorFor(mode, state), qMin(size.width(), size.height()));
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The incoming size is in device pixels, but iconPixmap expects logical ones and
        // multiplies by the scale again. A 40 pixel request at scale 2 is passed on as 20 and
        // drawn at 40.
        return iconPixmap(m_name, colorFor(mode, state),
                          qMin(size.width(), size.height()) / qMax(scale, 1.0), scale);
    }

    QIconEngine* clone() const override { return new SvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("brisklane-svg"); }

private:
    QColor colorFor(QIcon::Mode mode, QIcon::State state) const {
        QColor color = m_fixed;
        // A null role marks a fixed icon, which never looks at the theme.
        if (m_role) {
            const AppTokens tokens = tokensOf();
            color = (state == QIcon::On && m_checkedRole) ? tokens.*m_checkedRole : tokens.*m_role;
        }
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.45);
        return color;
    }

    QString m_name;
    QColor m_fixed;
    TokenRole m_role;
    TokenRole m_checkedRole;
};

} // namespace

QIcon themedIcon(const QString& name, TokenRole role, TokenRole checkedRole) {
    return QIcon(new SvgIconEngine(name, {}, role, checkedRole));
}

QIcon fixedIcon(const QString& name, const QColor& color) {
    return QIcon(new SvgIconEngine(name, color, nullptr, nullptr));
}

QPixmap iconPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
    // At least one pixel, so a size of zero still gives a valid pixmap. Size 16 at ratio 1.5 gives
    // 24.
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    const QString cacheKey =
        QStringLiteral("bl-icon:%1:%2:%3").arg(name, color.name(QColor::HexArgb)).arg(pixels);
    QPixmap cached;
    if (QPixmapCache::find(cacheKey, &cached))
        return cached;

    QByteArray svg = svgSource(name);
    // The SVG gets the colour without its alpha, which the painter's opacity applies further down.
    svg.replace("currentColor", color.name(QColor::HexRgb).toLatin1());
    QSvgRenderer renderer(svg);
    QPixmap pm(pixels, pixels);
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(color.alphaF());
        renderer.render(&p);
    }
    // Set after drawing, so that the painter above worked in plain pixels across the whole pixmap.
    pm.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(cacheKey, pm);
    return pm;
}

} // namespace brisklane

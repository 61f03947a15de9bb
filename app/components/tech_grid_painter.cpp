/*
 * Renders the background into a pixmap and copies it on later paints. The pixmap is the one piece
 * of cached state: paint rebuilds it when size or pixel ratio differ, and setAccent clears it when
 * the colour changes.
 */
#include "components/tech_grid_painter.h"

#include <QPainter>
#include <QRadialGradient>
#include <random>
#include <vector>

namespace brisklane {

namespace {

constexpr int gridStep = 42;
constexpr int pointCount = 14;
constexpr unsigned seed = 7;

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(alpha);
    return color;
}

} // namespace

TechGridPainter::TechGridPainter(QColor accent)
    : m_accent(accent) {}

void TechGridPainter::setAccent(const QColor& accent) {
    if (accent == m_accent)
        return;
    m_accent = accent;
    // A null pixmap makes the next paint render again.
    m_cache = QPixmap();
}

void TechGridPainter::paint(QPainter& painter, QSize size, qreal devicePixelRatio) {
    // Sizes are compared in logical pixels: 800 x 600 at ratio 2 is stored as 1600 x 1200 but
    // still matches 800 x 600.
    if (m_cache.isNull() || m_cache.deviceIndependentSize().toSize() != size ||
        !qFuzzyCompare(m_cache.devicePixelRatio(), devicePixelRatio))
        render(size, devicePixelRatio);
    painter.drawPixmap(0, 0, m_cache);
}

void TechGridPainter::render(QSize size, qreal devicePixelRatio) {
    m_cache = QPixmap(size * devicePixelRatio);
    // Must precede the painter, so that all drawing below can use logical coordinates.
    m_cache.setDevicePixelRatio(devicePixelRatio);
    m_cache.fill(Qt::transparent);
    const qreal w = size.width();
    const qreal h = size.height();

    QPainter p(&m_cache);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(QPen(withAlpha(Qt::white, 0.045), 1));
    for (int x = 0; x < w; x += gridStep)
        p.drawLine(QLineF(x, 0, x, h));
    for (int y = 0; y < h; y += gridStep)
        p.drawLine(QLineF(0, y, w, y));

    // A fixed seed gives the same constellation on every paint.
    std::mt19937 generator(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<QPointF> points;
    for (int i = 0; i < pointCount; ++i) {
        // Drawing x before y is part of the fixed sequence; swapping them would change the
        // pattern. Scaling by the size makes the points spread with the panel.
        const double x = unit(generator) * w;
        const double y = unit(generator) * h;
        points.emplace_back(x, y);
    }
    p.setPen(QPen(withAlpha(m_accent, 0.18), 1.2));
    // Joins neighbours in order without closing the chain, so 14 points give 13 lines.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        p.drawLine(points[i], points[i + 1]);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_accent, 0.5));
    for (const QPointF& point : points)
        p.drawEllipse(point, 2.4, 2.4);

    const QPointF centre(0.8 * w, 0.15 * h);
    // The gradient reaches zero alpha at the radius of the ellipse, so the glow has no visible
    // rim. For 1000 x 600 its centre is (800, 90).
    QRadialGradient glow(centre, 220);
    glow.setColorAt(0, withAlpha(m_accent, 0.12));
    glow.setColorAt(1, withAlpha(m_accent, 0));
    p.setBrush(glow);
    p.drawEllipse(centre, 220, 220);
}

} // namespace brisklane

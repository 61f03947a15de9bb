#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>

class QPainter;

namespace brisklane {

/// The brand panel's background: a faint grid, a fixed constellation of accent points joined by
/// lines, and an accent glow. Drawn once per accent and size, then reused.
class TechGridPainter {
public:
    explicit TechGridPainter(QColor accent);

    void setAccent(const QColor& accent);
    const QColor& accent() const { return m_accent; }
    void paint(QPainter& painter, QSize size, qreal devicePixelRatio);

private:
    void render(QSize size, qreal devicePixelRatio);

    QColor m_accent;
    QPixmap m_cache;
};

} // namespace brisklane

/*
 * Animates an angle and repaints on each change, with the arc drawn from that angle alone. The
 * animation runs between the show and hide events, so a hidden spinner causes no repaints.
 */
#include "components/spinner.h"

#include <QPainter>
#include <QVariantAnimation>

namespace brisklane {

Spinner::Spinner(int diameter, QWidget* parent)
    : QWidget(parent)
    , m_diameter(diameter)
    , m_rotation(new QVariantAnimation(this)) {
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TranslucentBackground);
    m_rotation->setStartValue(0);
    m_rotation->setEndValue(360);
    m_rotation->setDuration(900);
    // A count of -1 loops until stopped; 360 and 0 look the same, so the restart does not jump.
    m_rotation->setLoopCount(-1);
    connect(m_rotation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_angle = v.toInt();
        update();
    });
}

QSize Spinner::sizeHint() const {
    return {m_diameter, m_diameter};
}

void Spinner::setColor(const QColor& color) {
    m_color = color;
    update();
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A diameter of 40 gives a pen of 4, while 16 would give 1.6 and is raised to 2. The stroke
    // straddles its path, so insetting by a full pen width keeps it and its round caps inside.
    const qreal pen = qMax(2.0, m_diameter / 10.0);
    QPen arc(m_color.isValid() ? m_color : palette().color(QPalette::Highlight), pen, Qt::SolidLine,
             Qt::RoundCap);
    p.setPen(arc);
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    // Qt angles are sixteenths of a degree, counter-clockwise; spin clockwise.
    p.drawArc(box, -m_angle * 16, 270 * 16);
}

void Spinner::showEvent(QShowEvent*) {
    m_rotation->start();
}

void Spinner::hideEvent(QHideEvent*) {
    m_rotation->stop();
}

} // namespace brisklane

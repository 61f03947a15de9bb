/*
 * Covers a window with a child widget that paints its old picture, while an animation lowers the
 * opacity from 1 to 0.
 */
#include "root/theme_fader.h"

#include <QPainter>
#include <QVariantAnimation>

namespace brisklane {

ThemeFader::ThemeFader(QWidget* window, QPixmap picture)
    : QWidget(window)
    , m_picture(std::move(picture)) {
    // Clicks reach the window below while the fade runs.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
    auto* fade = new QVariantAnimation(this);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(durationMs);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity = value.toReal();
        update();
    });
    connect(fade, &QVariantAnimation::finished, this, &QObject::deleteLater);
    fade->start();
}

void ThemeFader::coverAndFade(QWidget* window) {
    if (!window || !window->isVisible() || window->isMinimized())
        return;
    // An unfinished cover is deleted at once, not with deleteLater(), so that grab() does not
    // render it into the new picture.
    for (auto* running : window->findChildren<ThemeFader*>(QString(), Qt::FindDirectChildrenOnly))
        delete running;
    auto* fader = new ThemeFader(window, window->grab());
    fader->show();
    fader->raise();
}

void ThemeFader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(m_opacity);
    p.drawPixmap(0, 0, m_picture);
}

} // namespace brisklane

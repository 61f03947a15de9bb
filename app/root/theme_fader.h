#pragma once

#include <QPixmap>
#include <QWidget>

namespace brisklane {

/// Makes a theme change a 200 ms cross-fade: a picture of the window as it was lies over the
/// re-themed window and fades out, then removes itself. Cheap: the theme is applied once.
class ThemeFader : public QWidget {
    Q_OBJECT
public:
    static constexpr int durationMs = 200;

    /// Covers `window` with its current picture and starts fading; call before re-theming.
    static void coverAndFade(QWidget* window);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ThemeFader(QWidget* window, QPixmap picture);

    QPixmap m_picture;
    qreal m_opacity = 1.0;
};

} // namespace brisklane

#pragma once

#include <QWidget>

class QVariantAnimation;

namespace brisklane {

/// An indeterminate circular progress indicator: a rotating arc in the palette's highlight colour
/// (the theme's accent), or in a colour set for it.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diameter, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    int m_angle = 0;
    QColor m_color;
    QVariantAnimation* m_rotation;
};

} // namespace brisklane

#pragma once

#include <QWidget>

class QVariantAnimation;

namespace brisklane {

/// An indeterminate circular progress indicator: a rotating arc in the palette's highlight colour.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(int diameter, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_diameter;
    int m_angle = 0;
    QVariantAnimation* m_rotation;
};

} // namespace brisklane

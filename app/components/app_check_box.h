#pragma once

#include <QCheckBox>

class QPainter;

namespace brisklane {

struct AppTokens;

/// Paints the box of a check box as AppCheckBox draws it, for lists that paint their own rows:
/// rounded, its border strong (the accent when checked or focused, the plain border when
/// disabled), filled in the accent with a check mark when checked.
void paintCheckBox(QPainter& painter, const QRect& box, bool checked, bool enabled, bool focused,
                   const AppTokens& tokens, qreal devicePixelRatio);

/// A check box drawn in the current theme's colours: a rounded box with a strong border, filled
/// in the accent with a check mark when checked; the label in the main text colour.
class AppCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit AppCheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace brisklane

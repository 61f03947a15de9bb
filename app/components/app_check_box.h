#pragma once

#include <QCheckBox>

namespace brisklane {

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

#pragma once

#include <QLabel>

namespace brisklane {

/// A one-line label that keeps its whole text and shows as much as fits, ending in an ellipsis.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace brisklane

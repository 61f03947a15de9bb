#pragma once

#include <QFrame>

namespace brisklane {

/// A child inside a surface-coloured box with a 1-pixel border and rounded corners.
class SectionCard : public QFrame {
    Q_OBJECT
public:
    SectionCard(QWidget* child, int padding, QWidget* parent = nullptr);
};

} // namespace brisklane

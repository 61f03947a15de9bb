#pragma once

#include <QWidget>

class QLineEdit;

namespace brisklane {

/// A labelled text input with a leading icon: the label above, the input below.
class TextField : public QWidget {
    Q_OBJECT
public:
    TextField(const QString& label, const QString& iconName, QWidget* parent = nullptr);

    QLineEdit* input() const { return m_input; }

private:
    QLineEdit* m_input;
};

} // namespace brisklane

#pragma once

#include <QWidget>

class QLabel;

namespace brisklane {

/// A form input with its caption above it, as the forms stack them. The input's accessible name
/// follows the caption.
class LabelledField : public QWidget {
    Q_OBJECT
public:
    LabelledField(const QString& label, QWidget* input, QWidget* parent = nullptr);

    QString label() const;
    void setLabel(const QString& label);

private:
    QLabel* m_caption;
    QWidget* m_input;
};

} // namespace brisklane

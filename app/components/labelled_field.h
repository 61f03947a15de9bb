#pragma once

#include <QWidget>

class QLabel;

namespace brisklane {

/// A form input with its caption above it, as the forms stack them, and an optional help line
/// under it. The input's accessible name follows the caption.
class LabelledField : public QWidget {
    Q_OBJECT
public:
    LabelledField(const QString& label, QWidget* input, QWidget* parent = nullptr);

    QString label() const;
    void setLabel(const QString& label);
    /// Shows the help line under the input; an empty text shows none.
    void setHelp(const QString& help);

private:
    QLabel* m_caption;
    QWidget* m_input;
    QLabel* m_help;
};

/// The gap between the fields of a form card's wrapping rows.
inline constexpr int formFieldGap = 14;

/// A labelled field `width` pixels wide, as the form cards set them in wrapping rows.
LabelledField* sizedField(const QString& label, QWidget* input, int width);

} // namespace brisklane

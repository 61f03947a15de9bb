#pragma once

#include <QFrame>
#include <QList>

class QComboBox;
class QLabel;
class QVBoxLayout;

namespace brisklane {

struct Choice;

/// One card of the settings screen: 380 pixels wide, its title on top, then its fields one under
/// the other, each with its caption above and an optional line of help under it.
class SettingsCard : public QFrame {
    Q_OBJECT
public:
    static constexpr int cardWidth = 380;

protected:
    SettingsCard(const QString& title, const QString& objectName, QWidget* parent = nullptr);

    /// Adds the input under its caption, with `hint` under it when given.
    void addField(const QString& label, QWidget* input, const QString& hint = QString());
    /// Adds a line of text about the card in the muted style.
    void addLine(const QString& text);
    /// Adds a widget or a layout as it is.
    void addWidget(QWidget* widget);
    void addLayout(QLayout* layout);

private:
    QVBoxLayout* m_body;
};

/// A drop-down listing the choices, which keep their values as item data.
QComboBox* choiceBox(const QList<Choice>& choices, const QString& objectName);

/// Shows the entry whose value is `value`, or nothing chosen when none is.
void showChoice(QComboBox* box, const QString& value);

/// A line of help text in the faint style, wrapping.
QLabel* hintLabel(const QString& text);

} // namespace brisklane

#pragma once

#include <QList>
#include <QWidget>

class QPushButton;

namespace brisklane {

/// A row of buttons of which one is chosen (tabs, or two ways in): the chosen one is filled, the
/// others outlined. Choices are numbered in the order given.
class ChoiceRow : public QWidget {
    Q_OBJECT
public:
    struct Choice {
        QString label;
        QString objectName;
    };

    explicit ChoiceRow(const QList<Choice>& choices, QWidget* parent = nullptr);

    void showChosen(int index);

signals:
    void chosen(int index);

private:
    QList<QPushButton*> m_buttons;
};

} // namespace brisklane

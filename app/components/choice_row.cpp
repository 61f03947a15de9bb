/*
 * Shows choices as a row of buttons and reports a click by its index. A click only emits chosen
 * and moves no mark; the filled look changes when showChosen is called.
 */
#include "components/choice_row.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

namespace brisklane {

namespace {

void setFilled(QPushButton* button, bool filled) {
    const QString variant = filled ? QStringLiteral("filled") : QString();
    // A button never marked reads as an empty variant, which equals the unfilled one, so it is not
    // polished again for nothing.
    if (button->property("variant").toString() == variant)
        return;
    button->setProperty("variant", variant);
    // The style sheet reads the property only when the button is polished again.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

} // namespace

ChoiceRow::ChoiceRow(const QList<Choice>& choices, QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const Choice& choice : choices) {
        auto* button = new QPushButton(choice.label);
        button->setObjectName(choice.objectName);
        button->setCursor(Qt::PointingHandCursor);
        button->setMinimumWidth(110);
        // Taken before the append, so it equals the button's place in m_buttons: 0 for the first.
        const int index = static_cast<int>(m_buttons.size());
        connect(button, &QPushButton::clicked, this, [this, index] { emit chosen(index); });
        m_buttons.append(button);
        row->addWidget(button);
    }
    row->addStretch(1);
}

void ChoiceRow::showChosen(int index) {
    // An index that matches no button, such as -1, leaves them all unfilled.
    for (qsizetype i = 0; i < m_buttons.size(); ++i)
        setFilled(m_buttons[i], i == index);
}

} // namespace brisklane

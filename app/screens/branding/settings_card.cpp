/*
 * Lays out the settings cards: a title, then whatever the derived card adds, from top to bottom in
 * the order of its calls. The free functions make the drop-downs and help lines used in them.
 */
#include "screens/branding/settings_card.h"

#include "components/labelled_field.h"
#include "components/text_style.h"
#include "screens/branding/settings_choices.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace brisklane {

SettingsCard::SettingsCard(const QString& title, const QString& objectName, QWidget* parent)
    : QFrame(parent)
    , m_body(new QVBoxLayout(this)) {
    setObjectName(objectName);
    setProperty("card", true);
    setFixedWidth(cardWidth);
    m_body->setContentsMargins(20, 18, 20, 20);
    m_body->setSpacing(14);
    m_body->addWidget(styledLabel(title, TextStyle::heading));
}

void SettingsCard::addField(const QString& label, QWidget* input, const QString& hint) {
    // Once in the card's layout, the widgets belong to the card; those in the loose column below
    // follow when addLayout() takes it.
    auto* field = new LabelledField(label, input);
    if (hint.isEmpty()) {
        m_body->addWidget(field);
        return;
    }
    auto* column = new QVBoxLayout;
    // The nested column keeps the hint 6 pixels from its field, while the card's own spacing of 14
    // separates the fields.
    column->setSpacing(6);
    column->addWidget(field);
    column->addWidget(hintLabel(hint));
    m_body->addLayout(column);
}

void SettingsCard::addLine(const QString& text) {
    QLabel* line = styledLabel(text, TextStyle::muted);
    line->setWordWrap(true);
    m_body->addWidget(line);
}

void SettingsCard::addWidget(QWidget* widget) {
    m_body->addWidget(widget);
}

void SettingsCard::addLayout(QLayout* layout) {
    m_body->addLayout(layout);
}

QComboBox* choiceBox(const QList<Choice>& choices, const QString& objectName) {
    // Qt selects the first entry as soon as it is added, so the box shows a choice of its own
    // until showChoice() is called.
    auto* box = new QComboBox;
    box->setObjectName(objectName);
    for (const Choice& choice : choices)
        box->addItem(choice.label, choice.value);
    return box;
}

void showChoice(QComboBox* box, const QString& value) {
    // findData() gives -1 for an unknown value, and index -1 clears the selection.
    box->setCurrentIndex(box->findData(value));
}

QLabel* hintLabel(const QString& text) {
    QLabel* line = styledLabel(text, TextStyle::faint);
    line->setWordWrap(true);
    return line;
}

} // namespace brisklane
